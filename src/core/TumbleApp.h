#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

#include "core/AppOptions.h"

namespace engine {
class Scene;
class PrefsStore;
class Window;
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
    /// The headless frame loop. Returns the exit code: 1 when the offline configuration
    /// document is refused (its reason on stderr).
    int RunHeadless();
    /// Headless: before a frame, waits (in real time) until no request the game waits on is
    /// still on the network, so the answer arrives in the same frame in every run whatever
    /// the server's speed. Bounded by the HTTP client's time-outs and by a stop signal.
    /// Returns how long it waited.
    std::chrono::steady_clock::duration HoldForAwaitedAnswers();
    /// The window's frame loop (real time, or fixed frames while taking a screenshot).
    /// Returns the exit code: 2 when no window can be opened.
    int RunWindow();
    void WriteReport() const;
    /// Lets the requests still in flight finish (bounded by kFinishRequestsWithin), so the
    /// run's last event reports reach the server.
    void FinishRequests();

    AppOptions options_;
    std::filesystem::path assetsDir_;
    std::unique_ptr<engine::Settings> settings_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::Scene> scene_;
    std::unique_ptr<engine::Window> window_;  ///< window runs only; destroyed after the scene
};
