/*
 * Checks the redeem rules without opening a form: price labels, the decision whether an option
 * leads to the shortfall note, and the note's text. Each test sets the balance through the fixture
 * and then calls the static rules, which read the balance and the configured prices at the time of
 * the call. Prices that are missing or not numbers must give an empty result.
 */
#include "minigames/RedeemRules.h"

#include <gtest/gtest.h>

#include "minigames/PrizesFixture.h"

namespace {

// The test configuration: gold_price 100000, gold_goods "$10", dollar_price 50, dollar_goods 100.
class RedeemRulesTest : public prizestest::PrizesFixture {};

TEST_F(RedeemRulesTest, LabelsShowThePricesAsConfigured) {
    EXPECT_EQ(RedeemRules::AmazonValueText(), "100.0K=$10");
    EXPECT_EQ(RedeemRules::Amazon2ValueText(), "50");
    EXPECT_EQ(RedeemRules::PayPalValueText(), "100");
}

struct OptionCase {
    const char* name;
    RedeemOption option;
    int coins;
    float money;
    bool opensShortfall;
};

// Each parameter row runs as its own test with a newly started game, so no balance carries over
// between rows.
class RedeemOptionTest : public RedeemRulesTest,
                         public ::testing::WithParamInterface<OptionCase> {};

TEST_P(RedeemOptionTest, OnlyAShortBalanceOpensTheShortfall) {
    const OptionCase& c = GetParam();
    SetCoins(c.coins);
    SetMoney(c.money);
    const auto shortfall = RedeemRules::ShortfallFor(c.option);
    EXPECT_EQ(shortfall.has_value(), c.opensShortfall);
    if (shortfall) {
        // The result names the shortfall by the option that was asked about, so the caller can
        // pass it on to the note.
        EXPECT_EQ(*shortfall, c.option);
    }
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Options, RedeemOptionTest,
    ::testing::Values(OptionCase{"CoinsShort", RedeemOption::Amazon, 99999, 0, true},
                      // Coins equal to the price still open the shortfall (of 0).
                      OptionCase{"CoinsEqual", RedeemOption::Amazon, 100000, 0, true},
                      OptionCase{"CoinsAbove", RedeemOption::Amazon, 100001, 0, false},
                      OptionCase{"MoneyShortOfGift", RedeemOption::Amazon2, 0, 49.99f, true},
                      OptionCase{"MoneyEqualToGift", RedeemOption::Amazon2, 0, 50, false},
                      OptionCase{"MoneyShortOfCashOut", RedeemOption::PayPal, 0, 99.5f, true},
                      OptionCase{"MoneyEqualToCashOut", RedeemOption::PayPal, 0, 100, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

const std::string kSpaces(29, ' ');

// The number given to `ShortfallText` picks the price: 0 the gold price, 1 `dollar_price`, 2
// `dollar_goods`. Lowering `dollar_goods` to 10 shows that the configuration is read on each call:
// 10 - 7.5 = 2.50.
TEST_F(RedeemRulesTest, ShortfallTextsStartWith29SpacesAndWriteMoneyWithTwoDecimals) {
    Config().dollar_goods = "10";
    SetMoney(7.5f);
    EXPECT_EQ(RedeemRules::ShortfallText(2), kSpaces + "2.50 more to cash out.");
    SetMoney(47.0f);
    EXPECT_EQ(RedeemRules::ShortfallText(1), kSpaces + "3.00 more to redeem a gift.");
    SetCoins(100000);
    EXPECT_EQ(RedeemRules::ShortfallText(0), kSpaces + "0 more to redeem a gift.");
    // 100000 - 98766 = 1234 coins, which the short number format writes as "1.2K".
    SetCoins(98766);
    EXPECT_EQ(RedeemRules::ShortfallText(0), kSpaces + "1.2K more to redeem a gift.");
    // Numbers just outside 0 to 2, on either side, give no text.
    EXPECT_FALSE(RedeemRules::ShortfallText(3));
    EXPECT_FALSE(RedeemRules::ShortfallText(-1));
}

// One price is text that is not a number and the other is absent. Both must end in an empty result
// rather than an exception or a price of 0.
TEST_F(RedeemRulesTest, ABrokenPriceOpensNothing) {
    Config().dollar_price = "fifty";
    Config().gold_price.reset();
    EXPECT_FALSE(RedeemRules::ShortfallFor(RedeemOption::Amazon2));
    EXPECT_FALSE(RedeemRules::ShortfallFor(RedeemOption::Amazon));
    EXPECT_FALSE(RedeemRules::ShortfallText(1));
    EXPECT_FALSE(RedeemRules::ShortfallText(0));
}

}  // namespace
