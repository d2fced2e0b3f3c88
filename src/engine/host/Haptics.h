#pragma once

#include <cstddef>

namespace engine {

/// Short vibration patterns the game plays.
enum class HapticPattern { LightImpact, MediumImpact, HeavyImpact, Success, Warning };

/// Haptic feedback. The desktop has no vibration motor: each pattern is a debug log line,
/// and the counts let tests see which patterns played.
class Haptics {
  public:
    static void Play(HapticPattern pattern);
    /// A continuous pattern: intensity and sharpness 0 to 1, duration in seconds.
    static void PlayContinuous(float intensity, float sharpness, float duration);
    /// How often a pattern played since the last Reset (continuous ones under `Continuous`).
    static std::size_t Count(HapticPattern pattern);
    static std::size_t ContinuousCount();
    static void Reset();
};

}  // namespace engine
