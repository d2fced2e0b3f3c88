#pragma once

#include <map>
#include <string>

#include "engine/scene/Singleton.h"

/// The one stand-in for the forms whose classes are not built yet (the mini-games' and the
/// prizes' pop-ups, ...), so that play goes on without them: the first request for a form
/// writes one log line, every request is counted (here and in RunStats). A form leaves this
/// stand-in by itself once its class is in FormRegistry.
class MissingFormStandIn : public engine::MonoSingleton<MissingFormStandIn> {
  public:
    static constexpr const char* kTypeName = "MissingFormStandIn";

    /// A request to show the missing form `name`.
    void Show(const std::string& name);
    /// A request to close the missing form `name` (debug line only).
    void Close(const std::string& name);
    /// How often `name` was asked for in this scene.
    int Requests(const std::string& name) const;

  private:
    std::map<std::string, int> requests_;
};
