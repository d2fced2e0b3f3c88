/*
 * Stands in for a vibration motor by counting and logging each request, with separate counts on
 * each thread.
 */
#include "engine/host/Haptics.h"

#include <spdlog/spdlog.h>

#include <array>

namespace engine {

namespace {
// Per thread, like the current scene.
thread_local std::array<std::size_t, 5> g_counts{};
thread_local std::size_t g_continuous = 0;
// The fallback after the switch is reached only by a value outside the named patterns.
const char* Name(HapticPattern p) {
    switch (p) {
        case HapticPattern::LightImpact:
            return "light impact";
        case HapticPattern::MediumImpact:
            return "medium impact";
        case HapticPattern::HeavyImpact:
            return "heavy impact";
        case HapticPattern::Success:
            return "success";
        case HapticPattern::Warning:
            return "warning";
    }
    return "?";
}
}  // namespace

void Haptics::Play(HapticPattern p) {
    // The enum value is the array index, so a new pattern needs a larger g_counts as well as a
    // case in Name.
    ++g_counts[static_cast<std::size_t>(p)];
    spdlog::debug("haptic: {}", Name(p));
}

void Haptics::PlayContinuous(float intensity, float sharpness, float duration) {
    ++g_continuous;
    spdlog::debug("haptic: continuous intensity {} sharpness {} for {} s", intensity, sharpness,
                  duration);
}

std::size_t Haptics::Count(HapticPattern p) {
    return g_counts[static_cast<std::size_t>(p)];
}
std::size_t Haptics::ContinuousCount() {
    return g_continuous;
}
// Clears the calling thread's counts only.
void Haptics::Reset() {
    g_counts.fill(0);
    g_continuous = 0;
}

}  // namespace engine
