#pragma once

#include <cstdint>
#include <ctime>

namespace engine {

/// The wall clock (local and UTC), behind one interface so tests and simulations can move it:
/// seconds spent in the background, days between two starts.
class WallClock {
  public:
    virtual ~WallClock() = default;
    /// Milliseconds since the Unix epoch (UTC).
    virtual std::int64_t NowUnixMillis() const = 0;
    std::int64_t NowUnixSeconds() const { return NowUnixMillis() / 1000; }
    /// Broken-down local time of now (the process time zone).
    std::tm LocalNow() const;
    /// Broken-down UTC time of now.
    std::tm UtcNow() const;
};

/// The machine's real clock.
class SystemWallClock final : public WallClock {
  public:
    std::int64_t NowUnixMillis() const override;
};

/// A clock that only moves when told to. Starts at a fixed, readable moment.
class FakeWallClock final : public WallClock {
  public:
    explicit FakeWallClock(std::int64_t unixMillis = 1767225600000LL) : now_(unixMillis) {}
    std::int64_t NowUnixMillis() const override { return now_; }
    void SetUnixMillis(std::int64_t ms) { now_ = ms; }
    void AdvanceSeconds(double s) { now_ += static_cast<std::int64_t>(s * 1000.0); }

  private:
    std::int64_t now_;
};

/// A clock that starts at the real time and then moves with game time, so a headless run at
/// full speed lives through as much wall-clock time as it simulates.
class SimulatedWallClock final : public WallClock {
  public:
    SimulatedWallClock();
    /// Starts at `startUnixMillis` instead (a simulation's first morning).
    explicit SimulatedWallClock(std::int64_t startUnixMillis) : start_(startUnixMillis) {}
    std::int64_t NowUnixMillis() const override;
    /// Moves on by `s` seconds: each frame's game time, or hours spent away.
    void AdvanceSeconds(double s) { elapsed_ += s; }

  private:
    std::int64_t start_;
    double elapsed_ = 0.0;
};

}  // namespace engine
