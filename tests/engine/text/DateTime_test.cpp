/*
 * Checks the conversion between a time_t and local text such as "2023-01-15 13:00:00", in both
 * directions. Local time depends on the process-wide TZ variable, so a test picks its zone with
 * useZone before its first conversion and the fixture restores the old one. FormatDateTime answers
 * a moment it can't write with an empty string; ParseDateTime answers a bad text with nullopt.
 */
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace {

// Runs each test in a given time zone and puts the process's zone back afterwards.
class DateTime : public testing::Test {
  protected:
    // Unset and empty are different states of TZ; saved_ stays nullopt for the first, which tells
    // TearDown to unset it again.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library keeps its own copy of the zone rules, and tzset makes it reread TZ.
        tzset();
    }
    // Central Europe as a POSIX rule, so no zone database is needed.
    static constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

  private:
    std::optional<std::string> saved_;
};

TEST_F(DateTime, WritesLocalTimeWithTwentyFourHourClock) {
    useZone("UTC0");
    EXPECT_EQ(engine::FormatDateTime(0), "1970-01-01 00:00:00");
    EXPECT_EQ(engine::FormatDateTime(1700000000), "2023-11-14 22:13:20");
    useZone(kCentralEurope);
    EXPECT_EQ(engine::FormatDateTime(1673784000), "2023-01-15 13:00:00");  // winter, +1 h
    EXPECT_EQ(engine::FormatDateTime(1689422400), "2023-07-15 14:00:00");  // summer, +2 h
    EXPECT_EQ(engine::FormatDateTime(1673740805), "2023-01-15 01:00:05");
}

TEST_F(DateTime, AMomentBeyondTheFourDigitYearsGivesAnEmptyText) {
    // With no offset the limits fall exactly on year boundaries: one second separates the accepted
    // 253402300799 from the refused 253402300800.
    useZone("UTC0");
    constexpr long long kYearSeconds = 31556952;  // the mean Gregorian year
    // In the third entry tm_year itself still fits an int, but adding 1900 gives about 2147484000,
    // some 353 above INT_MAX. The numeric limits go further: their years don't fit tm_year at all.
    const std::time_t far[] = {
        253402300800,          // 10000-01-01 00:00:00
        -62167219200 - 86400,  // 0000-01-01 00:00:00, less a day
        static_cast<std::time_t>((2147484000LL - 1970) * kYearSeconds),  // tm_year + 1900 > INT_MAX
        static_cast<std::time_t>(-(2147484000LL + 1970) * kYearSeconds),
        std::numeric_limits<std::time_t>::max(),
        std::numeric_limits<std::time_t>::min(),
    };
    for (std::time_t t : far) EXPECT_EQ(engine::FormatDateTime(t), "") << t;
    EXPECT_EQ(engine::FormatDateTime(253402300799), "9999-12-31 23:59:59");
    EXPECT_EQ(engine::FormatDateTime(-62167219200), "0000-01-01 00:00:00");
}

TEST_F(DateTime, ReadsBackWhatItWroteToTheSecond) {
    useZone(kCentralEurope);
    EXPECT_EQ(engine::ParseDateTime("2023-01-15 13:00:00"), 1673784000);
    EXPECT_EQ(engine::ParseDateTime(" 2023-07-15 14:00:00 "), 1689422400);
    // Every 7 minutes and 13 seconds over two days of January, free of clock changes.
    for (std::time_t t = 1673740800; t < 1673740800 + 2 * 86400; t += 433) {
        // 433 is coprime to 60, so the 400 samples vary the seconds as well as the minutes and
        // hours.
        const std::string text = engine::FormatDateTime(t);
        EXPECT_EQ(engine::ParseDateTime(text), t) << text;
    }
}

TEST_F(DateTime, RefusesTextsThatNameNoLocalTime) {
    useZone(kCentralEurope);
    const char* const bad[] = {
        "",
        "2023-01-15",
        "2023-01-15T13:00:00",
        "2023-1-15 13:00:00",
        "2023-01-15 13:00",
        "2023/01/15 13:00:00",
        "2023-01-15 13:00:00 PM",
        "2023-13-01 00:00:00",
        "2023-02-29 00:00:00",
        "2023-01-32 00:00:00",
        "2023-01-15 24:00:00",
        "2023-01-15 13:60:00",
        "2023-01-15 13:00:60",
        "2023-03-26 02:30:00",  // skipped when the clocks go forward
        "+023-01-15 13:00:00",
    };
    for (const char* text : bad) EXPECT_EQ(engine::ParseDateTime(text), std::nullopt) << text;
    // 2024 is a leap year, so this is the accepted twin of the refused 2023-02-29.
    EXPECT_NE(engine::ParseDateTime("2024-02-29 00:00:00"), std::nullopt);
}

}  // namespace
