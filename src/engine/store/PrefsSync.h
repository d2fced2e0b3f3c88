#pragma once

#include "engine/scene/SceneSystem.h"

namespace engine {

/// Joins the frame loop so that sets to the current preference store never stay unsynced for
/// longer than PrefsStore::kSyncEvery (a clock read per frame otherwise).
class PrefsSync : public SceneSystem {
  public:
    void EndFrame() override;
};

}  // namespace engine
