#pragma once

#include "engine/settings/Settings.h"

/// The build's settings (after the command line's overrides) for the current run, where every
/// manager reads them. The bootstrap sets them before it creates the managers; a scene that
/// never had them set reads the defaults. They live with the current scene, so each test's
/// fresh scene starts from the defaults.
class GameSettings {
  public:
    /// The settings of the current scene (defaults when none were set or there is no scene).
    static const engine::Settings& Get();
    /// Replaces the settings of the current scene; managers created afterwards read them.
    static void Set(const engine::Settings& settings);
};
