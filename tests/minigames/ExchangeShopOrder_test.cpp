/*
 * Exercises a shop purchase without its forms, as two separate steps. Buy checks the order, takes
 * the coins, counts the purchase and leaves a pending record; CreditPending later pays that record
 * out once. The refusal tests compare the whole profile before and after, since a refused Buy may
 * change nothing but the tip it shows. The price is held by the shop object and changes only
 * through LoadPrice, whereas the limits are read from the configuration when a label is made.
 */
#include "minigames/ExchangeShopOrder.h"

#include <gtest/gtest.h>

#include "minigames/PrizesFixture.h"
#include "server/ServerConfigCalc.h"

namespace {

// The test configuration: store_price 1000, store_dollar_limit 3, store_fragment_limit 3,
// fragment_max 100 for every prize.
class ExchangeShopOrderTest : public prizestest::PrizesFixture {
  protected:
    // The price must be loaded before the first Buy or PriceText, so each test begins with the
    // 1000 of the test configuration.
    ExchangeShopOrderTest() { shop.LoadPrice(); }
    ExchangeShopOrder shop;
};

TEST_F(ExchangeShopOrderTest, CoinsEqualToThePriceBuyAndLeaveNothingUntilTheCreditPaysTheMoney) {
    SetCoins(1000);
    SetMoney(1.0f);
    // The offer is read before the purchase, to compare it with the amount the pending record
    // keeps.
    const float bought = ServerConfigCalc::GetExchangeShopShowMoneyValue();
    ASSERT_TRUE(shop.Buy(ShopExchange::Money));
    // The price is 1000, so 1000 coins are just enough and 1000 - 1000 leaves 0.
    EXPECT_EQ(Profile().GetCoinValue(), engine::BigInteger(0));
    EXPECT_EQ(Profile().GetClickExchangeMoneyCount(), 1);
    EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), 1.0f);  // not yet credited
    // The assertion ends the test here if nothing is pending, before the next line reads through
    // the empty result.
    ASSERT_TRUE(shop.Pending());
    EXPECT_FLOAT_EQ(shop.Pending()->MoneyValue, bought);

    EXPECT_TRUE(shop.CreditPending());
    EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), 1.0f + bought);
    // Credited once: the pop-up's hiding after its get button pays nothing more.
    EXPECT_FALSE(shop.CreditPending());
    EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), 1.0f + bought);
    EXPECT_TRUE(effects.tips.empty());
}

// `madeBefore` is the number of purchases already counted today for the kind under test, and `tip`
// is the single notice expected.
struct RefusalCase {
    const char* name;
    int coins;
    int madeBefore;
    const char* tip;
};

class ExchangeShopRefusalTest : public ExchangeShopOrderTest,
                                public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExchangeShopRefusalTest, ARefusedPurchaseShowsItsNoticeAndChangesNothing) {
    const RefusalCase& c = GetParam();
    // Both kinds run in one test on one profile, so the coins are set again for the second kind.
    for (const ShopExchange kind : {ShopExchange::Money, ShopExchange::Fragment}) {
        SetCoins(c.coins);
        for (int i = 0; i < c.madeBefore; ++i) {
            // Each kind has its own counter, and only the one under test is raised.
            if (kind == ShopExchange::Money)
                Profile().AlterClickExchangeMoneyCount(1);
            else
                Profile().AlterClickExchangeFragmentCount(1);
        }
        // The state is recorded after the set-up and before Buy, so the checks below see only what
        // Buy itself did.
        const float money = Profile().GetMoneyValue();
        const auto prizes = PrizeCounts();
        const int moneyMade = Profile().GetClickExchangeMoneyCount();
        const int fragmentsMade = Profile().GetClickExchangeFragmentCount();
        // The tips of the first kind would otherwise still be in the list, which is compared as a
        // whole with one entry.
        effects.tips.clear();

        EXPECT_FALSE(shop.Buy(kind));
        EXPECT_EQ(effects.tips, std::vector<std::string>{c.tip});
        EXPECT_EQ(Profile().GetCoinValue(), engine::BigInteger(c.coins));
        EXPECT_EQ(Profile().GetClickExchangeMoneyCount(), moneyMade);
        EXPECT_EQ(Profile().GetClickExchangeFragmentCount(), fragmentsMade);
        EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), money);
        EXPECT_EQ(PrizeCounts(), prizes);
        EXPECT_FALSE(shop.Pending());
    }
}

// 999 coins miss the price of 1000 by one. In the last case 5000 coins are plenty, so the 3
// purchases made of 3 allowed are what stops it.
INSTANTIATE_TEST_SUITE_P(
    Checks, ExchangeShopRefusalTest,
    ::testing::Values(RefusalCase{"OneCoinShort", 999, 0, ExchangeShopOrder::kNoCoinsTip},
                      // The coin check comes first, so no coins and no purchase left shows it.
                      RefusalCase{"NoCoinsAndNoTimes", 0, 3, ExchangeShopOrder::kNoCoinsTip},
                      RefusalCase{"NoTimesLeft", 5000, 3, ExchangeShopOrder::kNoTimesTip}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ExchangeShopOrderTest, AFragmentExchangeWithNoPrizeToReceiveTakesNothing) {
    SetCoins(5000);
    SetAllPrizes(96.0f);  // every prize within 5 fragments of its 100: the draw finds none
    EXPECT_FALSE(shop.Buy(ShopExchange::Fragment));
    EXPECT_EQ(effects.tips, std::vector<std::string>{ExchangeShopOrder::kNoPrizeTip});
    EXPECT_EQ(Profile().GetCoinValue(), engine::BigInteger(5000));
    EXPECT_EQ(Profile().GetClickExchangeFragmentCount(), 0);
    // All eight prizes are compared, so a fragment credited to the wrong one would show.
    EXPECT_EQ(PrizeCounts(), std::vector<float>(8, 96.0f));
}

TEST_F(ExchangeShopOrderTest, AFragmentExchangeIsCreditedToItsPrizeAndTodaysTotal) {
    SetCoins(1500);
    const float today = ServerConfigCalc::GetFragmentCountToday();
    ASSERT_TRUE(shop.Buy(ShopExchange::Fragment));
    ASSERT_TRUE(shop.Pending());
    // The record is copied because it is still needed after CreditPending has used up the pending
    // purchase.
    const FragmentItemInfo record = shop.Pending()->Fragment;
    ASSERT_NE(record.type, FragmentReward::RandomType);
    EXPECT_EQ(Profile().GetCoinValue(), engine::BigInteger(500));
    EXPECT_EQ(Profile().GetClickExchangeFragmentCount(), 1);

    ASSERT_TRUE(shop.CreditPending());
    // The prize kinds count from 1 and the list of counts from 0, so kind 1 is slot 0.
    const int slot = static_cast<int>(record.type) - 1;
    EXPECT_FLOAT_EQ(PrizeCounts()[slot], record.count);
    EXPECT_FLOAT_EQ(ServerConfigCalc::GetFragmentCountToday(), today + record.count);
}

TEST_F(ExchangeShopOrderTest,
       AfterTheWindowEndsThePendingPurchaseIsStillCreditedAndNoNewOneStarts) {
    // With 3000 coins and one purchase of three made, neither coins nor times can be the reason
    // for the second refusal.
    SetCoins(3000);
    ASSERT_TRUE(shop.Buy(ShopExchange::Money));
    const float money = Profile().GetMoneyValue();
    // The amount is read while the purchase is pending; after the credit there is no record to
    // read it from.
    const float bought = shop.Pending()->MoneyValue;
    shop.EndWindow();
    EXPECT_FALSE(shop.Buy(ShopExchange::Money));
    EXPECT_EQ(effects.tips, std::vector<std::string>{ExchangeShopOrder::kClosedTip});
    // Only the first purchase was paid for: 3000 - 1000 = 2000.
    EXPECT_EQ(Profile().GetCoinValue(), engine::BigInteger(2000));
    EXPECT_TRUE(shop.CreditPending());  // the result pop-up hides
    EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), money + bought);
}

TEST_F(ExchangeShopOrderTest, RemainingLabelsReadZeroAtAndAboveTheLimit) {
    EXPECT_EQ(shop.PriceText(), "1.0K");
    EXPECT_EQ(ExchangeShopOrder::RemainingText(ShopExchange::Money), "3 times remaining");
    // Three purchases against a limit of 3 leave 3 - 3 = 0.
    for (int i = 0; i < 3; ++i) Profile().AlterClickExchangeMoneyCount(1);
    EXPECT_EQ(ExchangeShopOrder::RemainingText(ShopExchange::Money), "0 times remaining");
    // A lowered limit leaves the counter above it.
    Config().store_dollar_limit = "1";
    // The limit is now 1 with 3 made, which would be -2; the label stops at 0. The fragment label
    // below keeps its own limit and counter.
    EXPECT_EQ(ExchangeShopOrder::RemainingText(ShopExchange::Money), "0 times remaining");
    EXPECT_EQ(ExchangeShopOrder::RemainingText(ShopExchange::Fragment), "3 times remaining");
}

TEST_F(ExchangeShopOrderTest, ThePriceLabelFollowsThePriceReadAtDisplay) {
    Config().store_price = "1234567";
    // The shop still holds the 1000 it loaded at construction. After LoadPrice, 1234567 is shown
    // in millions with one decimal, as "1.2M".
    EXPECT_EQ(shop.PriceText(), "1.0K");  // read on the next display
    shop.LoadPrice();
    EXPECT_EQ(shop.PriceText(), "1.2M");
}

}  // namespace
