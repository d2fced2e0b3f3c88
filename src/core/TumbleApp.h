#pragma once

#include <memory>

#include "core/AppOptions.h"

namespace engine {
class Scene;
class PrefsStore;
struct Settings;
}  // namespace engine

/// The game's composition root: resolves folders, starts logging, reads the settings, opens
/// the preference store, builds the scene and runs the frame loop until the game ends.
class TumbleApp {
  public:
    explicit TumbleApp(AppOptions options);
    ~TumbleApp();

    /// Runs the game; returns the process exit code.
    int Run();

    /// Frame length of the headless loop, in seconds.
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;

  private:
    bool Init();
    void RunHeadless();
    void WriteReport() const;

    AppOptions options_;
    std::unique_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::Scene> scene_;
};
