/*
 * Checks an integer type that outgrows 64 bits, mostly through its text form, since larger results
 * can't be written as C++ integer literals. Values enter by parsing, by FromFloat or by conversion
 * from int64_t, pass through the operators, and leave as text, int64_t or double. Failure takes
 * two shapes: TryParse and ToInt64 give nullopt, while Parse throws ParseError and undefined
 * arithmetic throws std::domain_error. The tests share one constant and no mutable state.
 */
#include "engine/text/BigInteger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/text/Parse.h"

namespace {

using engine::BigInteger;

// About 1.23e39, above 2^128 (about 3.4e38), so neither a 64-bit nor a 128-bit integer could hold
// it.
const char* const kForty = "1234567890123456789012345678901234567890";

TEST(BigInteger, TextRoundTripsAndNormalises) {
    // Among these are both int64_t limits and 2^64, where code built on machine words is likeliest
    // to slip.
    const char* const same[] = {"0",
                                "7",
                                "-1",
                                "9223372036854775807",
                                "-9223372036854775808",
                                "18446744073709551616",
                                kForty,
                                "-9999999999999999999999999999999999999999"};
    for (const char* text : same) EXPECT_EQ(BigInteger::Parse(text).ToString(), text);

    // Zero has one spelling, so the minus of "-0" is dropped, while "-0012" loses its zeros but
    // keeps its sign.
    const std::pair<const char*, const char*> normalised[] = {
        {" 12 ", "12"}, {"+5", "5"}, {"007", "7"}, {"-0", "0"}, {"000", "0"}, {"-0012", "-12"},
    };
    for (const auto& [text, expected] : normalised)
        EXPECT_EQ(BigInteger::Parse(text).ToString(), expected) << "\"" << text << "\"";

    // The minimum has no positive int64_t counterpart, so negating it before widening would
    // overflow.
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger().ToString(), "0");
}

TEST(BigInteger, RefusesEverythingButSignedDigits) {
    // The entry ٣ is a decimal digit in Unicode but not in ASCII, and is refused.
    const char* const bad[] = {"",    " ",   "-",    "+",   "12a", "1.5", "--1",
                               "+-1", "1 2", "0x10", "1e3", "٣",   "12-"};
    for (const char* text : bad) {
        EXPECT_EQ(BigInteger::TryParse(text), std::nullopt) << "\"" << text << "\"";
        EXPECT_THAT([&] { BigInteger::Parse(text); },
                    testing::Throws<engine::ParseError>(testing::Property(
                        &engine::ParseError::what, testing::HasSubstr(std::string(text)))));
    }
}

TEST(BigInteger, ArithmeticCarriesBeyondSixtyFourBits) {
    const BigInteger forty = BigInteger::Parse(kForty);
    EXPECT_EQ((forty + 1).ToString(), "1234567890123456789012345678901234567891");
    EXPECT_EQ((forty - forty).IsZero(), true);
    EXPECT_EQ((-forty).ToString(), std::string("-") + kForty);
    EXPECT_EQ((forty * -2).ToString(), "-2469135780246913578024691357802469135780");
    EXPECT_EQ((BigInteger(std::numeric_limits<int64_t>::max()) + 1).ToString(),
              "9223372036854775808");
    EXPECT_EQ((BigInteger(std::numeric_limits<int64_t>::min()) - 1).ToString(),
              "-9223372036854775809");

    // Adding 100 and taking 1 away is a net 99, which turns the final 7890 into 7989.
    BigInteger coins = 100;
    coins += forty;
    coins -= 1;
    EXPECT_EQ(coins.ToString(), "1234567890123456789012345678901234567989");
    EXPECT_EQ(+coins, coins);
}

TEST(BigInteger, DivisionTruncatesTowardZeroAndRemainderFollowsTheDividend) {
    struct Case {
        int64_t a, b, quotient, remainder;
    };
    const Case cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {6, 3, 2, 0}, {1, 5, 0, 1},
    };
    // -7 / 2 gives -3 with remainder -1, since -3 * 2 - 1 = -7; flooring would give -4 and 1.
    for (const auto& c : cases) {
        EXPECT_EQ(BigInteger(c.a) / c.b, c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ(BigInteger(c.a) % c.b, c.remainder) << c.a << " % " << c.b;
    }
    const BigInteger big = -BigInteger::Parse(kForty);
    const BigInteger divisor = BigInteger::Parse("98765432109876543");
    const BigInteger q = big / divisor;
    const BigInteger r = big % divisor;
    // The identity ties quotient and remainder together without spelling out either. The next two
    // checks hold the remainder to the dividend's negative sign and, in size, below the divisor.
    EXPECT_EQ(q * divisor + r, big);
    EXPECT_LT(r, 0);
    EXPECT_LT(-r, divisor);

    EXPECT_THROW(BigInteger(1) / 0, std::domain_error);
    EXPECT_THROW(BigInteger(1) % 0, std::domain_error);
}

TEST(BigInteger, ComparesAndConverts) {
    const BigInteger forty = BigInteger::Parse(kForty);
    EXPECT_LT(-forty, BigInteger(-1));
    EXPECT_LT(BigInteger(-1), BigInteger(0));
    EXPECT_LT(BigInteger(0), forty);
    EXPECT_GE(forty, forty);
    EXPECT_EQ(BigInteger::Parse("42"), 42);
    EXPECT_NE(forty, forty + 1);

    EXPECT_EQ(BigInteger::FromFloat(2.9), 2);
    EXPECT_EQ(BigInteger::FromFloat(-2.9), -2);
    EXPECT_EQ(BigInteger::FromFloat(-0.4), 0);
    // 1e20 is exact as a double yet beyond int64_t, so the conversion can't go through a 64-bit
    // integer.
    EXPECT_EQ(BigInteger::FromFloat(1e20).ToString(), "100000000000000000000");
    EXPECT_THROW(BigInteger::FromFloat(std::nan("")), std::domain_error);
    EXPECT_THROW(BigInteger::FromFloat(HUGE_VAL), std::domain_error);

    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::max()).ToInt64(),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToInt64(),
              std::numeric_limits<int64_t>::min());
    EXPECT_EQ((BigInteger(std::numeric_limits<int64_t>::max()) + 1).ToInt64(), std::nullopt);
    EXPECT_EQ(BigInteger(-5).ToDouble(), -5.0);
    EXPECT_DOUBLE_EQ(forty.ToDouble(), 1.2345678901234568e39);
}

}  // namespace
