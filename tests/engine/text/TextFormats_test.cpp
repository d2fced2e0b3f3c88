/*
 * Pins the exact text that numbers are written as, and which texts are read back as numbers.
 * Tables of input and expected output run through the formatters, RoundHalfToEven and the TryParse
 * functions. Two rounding rules are in play: the formatters send ties away from zero,
 * RoundHalfToEven sends them to the even neighbour. The last test covers the throwing readers,
 * whose ParseError must quote the offending text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

namespace {

using engine::FormatFixed;
using engine::FormatGeneral;

struct GeneralCase {
    float value;
    const char* text;
};

struct FixedCase {
    float value;
    int decimals;
    const char* text;
};

struct RoundCase {
    double value;
    int rounded;
};

// One table type serves floats and integers, since a double holds an int32_t exactly.
struct ParseCase {
    const char* text;
    std::optional<double> value;  // nullopt: the text must be refused
};

// The documented examples first in each table, then the edges that break naive code.
TEST(TextFormats, NumbersAreWrittenAndReadExactlyAsDocumented) {
    // Values are rounded to seven significant digits and lose trailing zeros: 123456.789f becomes
    // 123456.8. Plain notation covers decimal exponents from -4 to 6; 0.00001f (-5) and
    // 100000000.0f (8) switch to E notation with two exponent digits.
    const GeneralCase general[] = {
        {0.1f + 0.2f, "0.3"},
        {1.005f, "1.005"},
        {123456.789f, "123456.8"},
        {1.0f / 3.0f, "0.3333333"},
        {12.0f, "12"},
        {100000000.0f, "1E+08"},
        {0.00001f, "1E-05"},
        {0.0001f, "0.0001"},
        {-1.8f, "-1.8"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.9999999f, "2"},              // 1.99999988: the carry runs through every digit
        {9999999.0f, "9999999"},        // exponent 6 stays plain
        {12345685.0f, "1.234569E+07"},  // an exact tie rounds away from zero, not to even
        {16777216.0f, "1.677722E+07"},
        {-0.000123456f, "-0.000123456"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : general)
        EXPECT_EQ(FormatGeneral(c.value), c.text) << "general of " << c.text;

    // The value is rounded to seven significant digits first and to the requested decimals second.
    // 1.005f is really 1.00499999..., which becomes 1.005000 and then 1.01; rounding once would
    // give 1.00. The same first step turns 12345678 into 12345680. A result of zero loses its
    // minus sign, so -0.001f gives 0.00.
    const FixedCase fixed[] = {
        {1.005f, 2, "1.01"},   {0.125f, 2, "0.13"},
        {0.456f, 2, "0.46"},   {12.0f, 2, "12.00"},
        {1.5f, 3, "1.500"},    {12345678.0f, 2, "12345680.00"},
        {-0.001f, 2, "0.00"},  {-0.005f, 2, "-0.01"},
        {0.015f, 2, "0.02"},  // 0.0149999997 exactly, 0.01500000 at seven digits
        {2.675f, 2, "2.68"},  // 2.67499995 exactly
        {0.25f, 1, "0.3"},     {0.05f, 1, "0.1"},
        {9.996f, 2, "10.00"},  // the carry crosses the point
        {0.0005f, 3, "0.001"}, {-0.0004f, 3, "0.000"},
        {-2.5f, 1, "-2.5"},    {0.0f, 1, "0.0"},
        {7.0f, 0, "7"},
    };
    for (const auto& c : fixed)
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text)
            << "fixed " << c.decimals << " of " << c.text;

    // Halves go to the even neighbour: 69.5 goes up to 70, 68.5 down to 68.
    const RoundCase rounding[] = {
        {69.5, 70}, {68.5, 68}, {0.5, 0},   {1.5, 2},    {2.5, 2},     {-0.5, 0},
        {-1.5, -2}, {33.4, 33}, {33.6, 34}, {99.5, 100}, {100.0, 100},
    };
    for (const auto& c : rounding)
        EXPECT_EQ(engine::RoundHalfToEven(c.value), c.rounded) << "rounding " << c.value;

    // Surrounding white space and a single leading sign are allowed. 1e39 is well formed but
    // refused, because the largest float is about 3.4e38.
    const ParseCase floats[] = {
        {"5", 5.0},
        {"0.5", 0.5},
        {".5", 0.5},
        {"1e3", 1000.0},
        {"-2.25", -2.25},
        {" 1.25 ", 1.25},
        {"+3", 3.0},
        {"\t7\n", 7.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,5", std::nullopt},
        {"12a", std::nullopt},
        {"1.2.3", std::nullopt},
        {"+-1", std::nullopt},
        {"++1", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e39", std::nullopt},
        {"0x10", std::nullopt},
        {"e3", std::nullopt},
    };
    for (const auto& c : floats) {
        const auto value = engine::TryParseFloat(c.text);
        if (c.value)
            EXPECT_EQ(value, std::optional<float>(float(*c.value))) << "float \"" << c.text << "\"";
        else
            EXPECT_EQ(value, std::nullopt) << "float \"" << c.text << "\"";
    }
    // The text that overflows a float is in range for a double, whose limit is about 1.8e308.
    EXPECT_EQ(engine::TryParseDouble("1e39"), 1e39);
    EXPECT_EQ(engine::TryParseDouble("0.1"), 0.1);

    // At both ends of int32_t the last accepted and first refused values are one apart, so a
    // wrapped overflow would show. 1e3 is refused although its value is whole.
    const ParseCase ints[] = {
        {"12", 12.0},
        {" 12 ", 12.0},
        {"+7", 7.0},
        {"-42", -42.0},
        {"2147483647", 2147483647.0},
        {"-2147483648", -2147483648.0},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
    };
    for (const auto& c : ints) {
        const auto value = engine::TryParseInt(c.text);
        if (c.value)
            EXPECT_EQ(value, std::optional<int32_t>(int32_t(*c.value)))
                << "int \"" << c.text << "\"";
        else
            EXPECT_EQ(value, std::nullopt) << "int \"" << c.text << "\"";
    }
}

TEST(TextFormats, ThrowingReadersNameTheBadText) {
    EXPECT_EQ(engine::ParseInt(" 9 "), 9);
    EXPECT_EQ(engine::ParseFloat("0.25"), 0.25f);
    using testing::HasSubstr;
    using testing::Property;
    // The pattern includes the quotation marks, so the message must show the text quoted, not
    // merely contain it.
    EXPECT_THAT([] { engine::ParseInt("12a"); },
                testing::Throws<engine::ParseError>(
                    Property(&engine::ParseError::what, HasSubstr("\"12a\""))));
    EXPECT_THAT([] { engine::ParseFloat("1,5"); },
                testing::Throws<engine::ParseError>(
                    Property(&engine::ParseError::what, HasSubstr("\"1,5\""))));
    EXPECT_THROW(engine::ParseInt(""), engine::ParseError);
}

}  // namespace
