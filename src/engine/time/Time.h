#pragma once

#include <cstdint>

namespace engine {

/// The scene's frame clock. Game time is scaled by timeScale; real time is not.
struct FrameTime {
    double time = 0.0;       ///< game seconds since the scene started
    float deltaTime = 0.0f;  ///< game seconds of this frame (the step inside FixedUpdate)
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    double realtimeSinceStartup = 0.0;
    float unscaledDeltaTime = 0.0f;
    std::uint64_t frameCount = 0;
    double fixedTime = 0.0;
    bool inFixedStep = false;
};

/// Static access to the current scene's frame clock, for game code.
class Time {
  public:
    static float deltaTime();
    static float fixedDeltaTime();
    static double time();
    static float timeScale();
    static void setTimeScale(float s);
    static double realtimeSinceStartup();
    static float unscaledDeltaTime();
    static std::uint64_t frameCount();
};

}  // namespace engine
