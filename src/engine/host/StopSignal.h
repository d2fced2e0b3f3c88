#pragma once

#include <chrono>

namespace engine {

/// The termination signals (SIGINT, SIGTERM, SIGHUP) for the game's loops. Once installed, a
/// signal sets the flag the loops check between frames, so the game ends as usual (profile
/// saved, store synced). A game that has not ended kGrace after the signal (a stage stuck in a
/// long call, at start-up or in a frame) ends then with status 128 + the signal, as does a
/// second signal; every store set that returned survives that.
class StopSignal {
  public:
    static constexpr std::chrono::seconds kGrace{5};

    /// Installs the handlers and the watchdog; call first thing. Later calls do nothing.
    static void Install();
    /// Whether a termination signal has arrived.
    static bool Requested();
};

}  // namespace engine
