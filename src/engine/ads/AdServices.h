#pragma once

#include <memory>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/Attribution.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class Scene;

/// The scene's ad network and attribution service, owned here for the scene's life; the
/// network's callbacks are delivered at the start of each frame (main thread).
class AdServices final : public SceneSystem {
  public:
    AdServices(Scene& scene, std::unique_ptr<AdNetwork> network,
               std::unique_ptr<Attribution> attribution);

    AdNetwork& network() { return *network_; }
    Attribution& attribution() { return *attribution_; }

    void BeginFrame(float dt) override;

  private:
    Scene& scene_;
    std::unique_ptr<AdNetwork> network_;
    std::unique_ptr<Attribution> attribution_;
};

}  // namespace engine
