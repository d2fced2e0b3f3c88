#pragma once

#include <memory>

#include "engine/host/OpenUrl.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

/// The scene's platform services that are replaced whole in tests (the URL opener).
class HostServices final : public SceneSystem {
  public:
    explicit HostServices(std::unique_ptr<UrlOpener> opener) : opener_(std::move(opener)) {}
    UrlOpener& urlOpener() { return *opener_; }

  private:
    std::unique_ptr<UrlOpener> opener_;
};

}  // namespace engine
