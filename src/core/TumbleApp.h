#pragma once

#include <chrono>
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

    /// How long the exit waits for requests still in flight (the last event reports).
    static constexpr std::chrono::seconds kFinishRequestsWithin{3};

  private:
    bool Init();
    void RunHeadless();
    void WriteReport() const;
    /// Lets the requests still in flight finish (bounded by kFinishRequestsWithin), so the
    /// run's last event reports reach the server.
    void FinishRequests();

    AppOptions options_;
    std::unique_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::Scene> scene_;
};
