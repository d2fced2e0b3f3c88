#include "server/ThresholdMap.h"

#include <gtest/gtest.h>

#include <string>

#include "server/ConfigRead.h"

namespace {

using Json = nlohmann::ordered_json;
using engine::BigInteger;

/// The entry's text, or "none".
std::string Shown(const Json* entry) {
    return entry ? entry->get<std::string>() : "none";
}

TEST(ThresholdMap, PicksTheSameEntryAsParsingEveryKeyAtEachDraw) {
    // Out of order, with a key that does not parse: the first key at least the balance wins,
    // in document order, exactly as when the keys were parsed at each draw.
    const Json money = Json::parse(R"({"20": "a", "x": "b", "5": "c", "1e3": "d", " 100 ": "e"})");
    const MoneyThresholds moneyMap(money);
    for (float balance : {-1.0f, 0.0f, 4.99f, 5.0f, 5.01f, 20.0f, 99.0f, 100.0f, 1000.0f, 1e6f}) {
        EXPECT_EQ(Shown(ConfigRead::ByMoney(moneyMap, balance, "test")),
                  Shown(ConfigRead::ByMoney(money, balance, "test")))
            << balance;
    }
    const Json coins = Json::parse(
        R"({"1000": "a", "1e5": "b", "999999999999999999999": "c", "-5": "d", "1000000": "e"})");
    const CoinThresholds coinMap(coins);
    for (const char* balance : {"-10", "0", "999", "1000", "1001", "1000000",
                                "999999999999999999999", "1000000000000000000000"}) {
        const BigInteger b = BigInteger::Parse(balance);
        EXPECT_EQ(Shown(ConfigRead::ByCoins(coinMap, b, "test")),
                  Shown(ConfigRead::ByCoins(coins, b, "test")))
            << balance;
    }
    EXPECT_EQ(Shown(ConfigRead::ByCoins(coinMap, BigInteger(1001), "test")), "c");
}

TEST(ThresholdMap, AMapThatIsNotAnObjectMatchesNothing) {
    EXPECT_EQ(MoneyThresholds(Json::array({"5"})).AtLeast(0.0f, "test"), nullptr);
    EXPECT_EQ(CoinThresholds(Json("5")).AtLeast(BigInteger(0), "test"), nullptr);
}

}  // namespace
