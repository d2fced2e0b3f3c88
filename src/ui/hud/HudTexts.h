#pragma once

#include <optional>
#include <string>

/// The HUD's number texts, in one place so that every counter reads the same way.
class HudTexts {
  public:
    /// Money in dollars: the default float text split at "."; no decimals stays as it is, two
    /// decimals keep "0.00", any other count shows "0.000" (12 → "12", 1.25 → "1.25",
    /// 1.5 → "1.500", 0.1234 → "0.123").
    static std::string Money(float dollars);
    /// The bullets label: "X " + n.
    static std::string Bullets(int count);
    /// The bullets label in a reward level or in fever.
    static constexpr const char* kInfiniteBullets = "∞";
    /// The refill countdown: "Next in：" (full-width colon) + seconds.
    static std::string NextRefill(int seconds);
    /// HH:MM:SS of a whole number of seconds; hours below 10 get one leading zero
    /// (3725 → "01:02:05", 40000 → "11:06:40").
    static std::string Time(int seconds);
    /// A stock against its limit: "Max" at or above it, else the count.
    static std::string CountOrMax(int count, std::optional<int> limit);
    /// The skill charge: shots + "/" + needed.
    static std::string SkillCharge(int shots, int needed);
};
