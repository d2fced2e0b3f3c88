/*
 * Derives local and UTC fields from the single NowUnixMillis reading, so a simulated clock moves
 * both.
 */
#include "engine/time/Clock.h"

#include <chrono>

namespace engine {

std::tm WallClock::LocalNow() const {
    std::time_t t = static_cast<std::time_t>(NowUnixSeconds());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

std::tm WallClock::UtcNow() const {
    std::time_t t = static_cast<std::time_t>(NowUnixSeconds());
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

std::int64_t SystemWallClock::NowUnixMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SimulatedWallClock::SimulatedWallClock() : start_(SystemWallClock().NowUnixMillis()) {}

std::int64_t SimulatedWallClock::NowUnixMillis() const {
    // Fractions of a millisecond are dropped only here, from the running total, so steps of 0.0004
    // s add up instead of each counting as 0.
    return start_ + static_cast<std::int64_t>(elapsed_ * 1000.0);
}

}  // namespace engine
