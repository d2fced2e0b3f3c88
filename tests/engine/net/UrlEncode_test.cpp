/*
 * Checks percent-encoding byte by byte and the joining of encoded pairs into a query string.
 */
#include "engine/net/UrlEncode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EncodeCase {
    std::string in;
    std::string out;
};

TEST(UrlEncode, KeepsOnlyTheUnreservedSetAndEncodesEveryOtherByte) {
    // Non-ASCII text is escaped per UTF-8 byte, so one full-width colon gives three escapes. The
    // explicit length 3 keeps the zero byte inside the string.
    const EncodeCase cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"x y", "x%20y"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1", "1%2B1"},
        {"/?#%", "%2F%3F%23%25"},
        {"：", "%EF%BC%9A"},
        {"é!", "%C3%A9%21"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::UrlEncode(c.in), c.out) << c.in;
}

TEST(BuildQuery, JoinsEncodedPairsInOrderAndKeepsEmptyValues) {
    EXPECT_EQ(engine::BuildQuery({}), "");
    EXPECT_EQ(engine::BuildQuery({{"a", "1"}, {"b", "x y"}}), "a=1&b=x%20y");
    EXPECT_EQ(engine::BuildQuery({{"z", ""}, {"a b", "c=d&e"}}), "z=&a%20b=c%3Dd%26e");
}

}  // namespace
