/*
 * Checks the reward calculations driven by the server configuration: amounts and kinds chosen by
 * balance thresholds and weighted draws, and the daily limit on fragments. A typical test edits
 * the document through Config() or sets balances and prize progress, then calls the static
 * functions. Random results are tested either by leaving one entry drawable, which makes the draw
 * certain, or by collecting the outcomes of many draws. The fragment steps and the quota window
 * are read when a run starts, so tests of those call StartRun again instead of only editing the
 * document or moving the clock.
 */
#include "server/ServerConfigCalc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ConstantConfiguration.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "server/EconomyFixture.h"
#include "support/LogCapture.h"

using CC = ConstantConfiguration;
using engine::BigInteger;
using engine::PlayerPrefs;
using Json = nlohmann::ordered_json;

namespace {

// Large enough that a missing outcome means an error rather than bad luck: if 90 values are
// equally likely, a given one stays unseen in 2000 draws with a chance of about 2 in 10 billion.
constexpr int kDraws = 2000;

/// Five weights with only `index` drawable.
Json OneHot(int index) {
    // Weights are strings, as elsewhere in the configuration: OneHot(2) gives "0", "0", "1", "0",
    // "0". An index outside 0 to 4 leaves all weights at zero.
    Json list = Json::array();
    for (int i = 0; i < 5; ++i) list.push_back(i == index ? "1" : "0");
    return list;
}

class ServerConfigCalcTest : public testsupport::EconomyFixture {
  protected:
    /// The set of results of `draw` over kDraws calls.
    template <class Fn>
    static auto Outcomes(Fn draw) {
        // The decltype operand is not evaluated, so naming the result type costs no draw. The
        // result type must be ordered, since std::set sorts it.
        std::set<decltype(draw())> seen;
        for (int i = 0; i < kDraws; ++i) seen.insert(draw());
        return seen;
    }
};

// ---- money factor and reward obstacles ----

TEST_F(ServerConfigCalcTest, TheMoneyFactorIsTheFirstThresholdAtOrAboveTheBalance) {
    // dollarPara: 5 -> 1, 20 -> 0.5, 100000 -> 0.1, in that order.
    const std::vector<std::pair<float, float>> cases{
        {0.0f, 1.0f},   {5.00f, 1.0f},     {5.01f, 0.5f},     {20.0f, 0.5f},
        {20.01f, 0.1f}, {100000.0f, 0.1f}, {100001.0f, -1.0f}};
    // Thresholds are inclusive: 5.00 still takes factor 1, while 5.01 moves on to 0.5. Above the
    // last threshold, 100000, nothing matches and the factor is -1.
    for (const auto& [money, factor] : cases)
        EXPECT_FLOAT_EQ(ServerConfigCalc::GetDollarPara(money), factor) << "money " << money;
}

TEST_F(ServerConfigCalcTest, TheMoneyFactorWalksThresholdsInDocumentOrderNotSorted) {
    // The ordered JSON type keeps "100" in front of "5". A balance of 3 is below both, so the
    // first one met wins and gives 0.2; a walk in numeric order would give 1.
    Config().dollarPara = Json::parse(R"({"100": "0.2", "5": "1"})");
    EXPECT_FLOAT_EQ(ServerConfigCalc::GetDollarPara(3.0f), 0.2f);
    // A missing table gives the same -1 as a balance above the last threshold, so callers have one
    // "no factor" value to handle.
    Config().dollarPara.reset();
    EXPECT_FLOAT_EQ(ServerConfigCalc::GetDollarPara(3.0f), -1.0f);
}

TEST_F(ServerConfigCalcTest, TheRewardObstacleWeightsScaleMoneyByTheFactor) {
    // The factor scales the money weight alone. At balance 0 it is 1 and gives 50; at 10 it is 0.5
    // and gives 25, while the coin weight stays 50. At 100001 the factor is -1 and the list comes
    // back empty instead of holding a negative weight.
    EXPECT_EQ(ServerConfigCalc::GetRewardObList(), (std::vector<float>{50.0f, 50.0f}));
    SetMoney(10.0f);
    EXPECT_EQ(ServerConfigCalc::GetRewardObList(), (std::vector<float>{25.0f, 50.0f}));
    SetMoney(100001.0f);
    EXPECT_TRUE(ServerConfigCalc::GetRewardObList().empty());
}

TEST_F(ServerConfigCalcTest, TheFirstWeightGivesMoneyObstaclesAndEverythingElseCoins) {
    EXPECT_EQ(Outcomes([] {
                  return ServerConfigCalc::GetRewardObType({1, 0});
              }),
              std::set<ObstacleType>{ObstacleType::MoneyObstacle});
    EXPECT_EQ(Outcomes([] {
                  return ServerConfigCalc::GetRewardObType({0, 1});
              }),
              std::set<ObstacleType>{ObstacleType::CoinObstacle});
    // An empty list draws nothing and falls back to coins, which is what a balance beyond the
    // money table relies on.
    EXPECT_EQ(Outcomes([] { return ServerConfigCalc::GetRewardObType({}); }),
              std::set<ObstacleType>{ObstacleType::CoinObstacle});
    // Chains the two functions, so the balance decides the kind: weights 50 and 50 produce both
    // kinds, and the empty list at 200000 produces coins alone.
    auto drawn = [] {
        return ServerConfigCalc::GetRewardObType(ServerConfigCalc::GetRewardObList());
    };
    EXPECT_EQ(Outcomes(drawn),
              (std::set<ObstacleType>{ObstacleType::CoinObstacle, ObstacleType::MoneyObstacle}));
    SetMoney(200000.0f);
    EXPECT_EQ(Outcomes(drawn), std::set<ObstacleType>{ObstacleType::CoinObstacle});
}

TEST_F(ServerConfigCalcTest, CoinObstacleValuesFollowTheDrawnSlot) {
    const int values[] = {1, 5, 25, 100, 500};
    for (int i = 0; i < 5; ++i) {
        // One drawable slot makes the result certain, so a single call per slot shows which value
        // that slot stands for. A braced list of pairs that start with a string becomes a JSON
        // object, here with the threshold as its key.
        Config().gold_weight = Json{{"1000", OneHot(i)}};
        EXPECT_EQ(ServerConfigCalc::GetRewardCoinValue(), values[i]) << "slot " << i;
    }
    // The entry matches the balance but no slot can be drawn, and the value is then 0 rather than
    // that of the first slot.
    Config().gold_weight = Json{{"1000", Json::array({"0", "0", "0", "0", "0"})}};
    EXPECT_EQ(ServerConfigCalc::GetRewardCoinValue(), 0);
}

TEST_F(ServerConfigCalcTest, CoinObstacleWeightsAreChosenByTheCoinBalance) {
    // The two entries draw different slots, so the value tells which one was chosen: 1 for the
    // entry up to 1000, 500 for the one up to 1000000. A balance of 1000001 passes both and yields
    // 0.
    Config().gold_weight = Json{{"1000", OneHot(0)}, {"1000000", OneHot(4)}};
    const std::vector<std::pair<BigInteger, BigInteger>> cases{
        {0, 1}, {1000, 1}, {1001, 500}, {1000000, 500}, {1000001, 0}};
    for (const auto& [coins, value] : cases) {
        SetCoins(coins);
        EXPECT_EQ(ServerConfigCalc::GetRewardCoinValue(), value) << coins.ToString();
    }
}

TEST_F(ServerConfigCalcTest, MoneyObstacleCentsFollowTheDrawnSlotAndTheMoneyBalance) {
    // These amounts are whole cents, not dollars. Small whole numbers are exact in a float, so
    // plain equality is enough.
    const float cents[] = {1, 2, 5, 10, 50};
    for (int i = 0; i < 5; ++i) {
        Config().dollar_weight = Json{{"5", OneHot(i)}};
        EXPECT_EQ(ServerConfigCalc::GetRewardMoneyValue(), cents[i]) << "slot " << i;
    }
    // At 5.0 the first entry still applies and its slot 1 gives 2 cents. At 5.01 the second
    // applies and its slot 3 gives 10. Beyond 100000 the result is 0.
    Config().dollar_weight = Json{{"5", OneHot(1)}, {"100000", OneHot(3)}};
    const std::vector<std::pair<float, float>> cases{
        {0.0f, 2.0f}, {5.0f, 2.0f}, {5.01f, 10.0f}, {100001.0f, 0.0f}};
    for (const auto& [money, value] : cases) {
        SetMoney(money);
        EXPECT_EQ(ServerConfigCalc::GetRewardMoneyValue(), value) << "money " << money;
    }
}

// ---- reward box ----

TEST_F(ServerConfigCalcTest, TheBoxCoinsAreOneOfTheConfiguredAmounts) {
    EXPECT_EQ(Outcomes([] { return ServerConfigCalc::GetRewardLevelBoxCoinValue().ToString(); }),
              (std::set<std::string>{"100", "500", "1000"}));
    // In this table the keys are the amounts and the values their weights, unlike gold_weight,
    // whose keys are balance thresholds.
    Config().box_reward_gold = Json{{"300", "0"}, {"700", "0"}};
    EXPECT_EQ(ServerConfigCalc::GetRewardLevelBoxCoinValue(), 300);  // nothing drawn: the first
    Config().box_reward_gold.reset();
    EXPECT_EQ(ServerConfigCalc::GetRewardLevelBoxCoinValue(), 0);
}

TEST_F(ServerConfigCalcTest, TheBoxMoneyIsDrawnFromTheTableForTheBalanceInDollars) {
    EXPECT_EQ(Outcomes([] { return ServerConfigCalc::GetRewardLevelBoxMoneyValue(); }),
              (std::set<float>{0.1f, 0.5f}));
    SetMoney(10.0f);
    EXPECT_FLOAT_EQ(ServerConfigCalc::GetRewardLevelBoxMoneyValue(), 0.01f);
    SetMoney(200000.0f);
    EXPECT_EQ(ServerConfigCalc::GetRewardLevelBoxMoneyValue(), 0.0f);
    SetMoney(0.0f);
    // This table has two levels: the outer key is a balance threshold, the inner object pairs
    // amounts with weights. Balance 0 takes the "5" entry, and balance 6 skips it for the empty
    // "10" entry. Unlike the box coins, a draw without a result gives 0 here and not the first
    // amount.
    Config().box_reward_dollar = Json::parse(R"({"5": {"10": "0"}, "10": {}})");
    EXPECT_EQ(ServerConfigCalc::GetRewardLevelBoxMoneyValue(), 0.0f);  // nothing drawable
    SetMoney(6.0f);
    EXPECT_EQ(ServerConfigCalc::GetRewardLevelBoxMoneyValue(), 0.0f);  // an empty table
}

TEST_F(ServerConfigCalcTest, GetIndexListsKeysAndWeightsInDocumentOrder) {
    std::vector<std::string> values;
    std::vector<float> weights;
    // Fills both lists and returns an index valid in either. An unreadable weight is kept as 0
    // instead of being skipped, so the lists stay aligned. Since "10" holds the sole positive
    // weight, the draw must return 1.
    const int index = ServerConfigCalc::GetIndex(
        values, weights, Json::parse(R"({"50": "0", "10": "2", "7": "x"})"));
    EXPECT_EQ(values, (std::vector<std::string>{"50", "10", "7"}));
    EXPECT_EQ(weights, (std::vector<float>{0.0f, 2.0f, 0.0f}));  // "x" weighs nothing
    EXPECT_EQ(index, 1);
}

// ---- flying bonus, exchange shop ----

TEST_F(ServerConfigCalcTest, TheFlyingBonusNeverDrawsMoneyAboveTheLastMoneyThreshold) {
    EXPECT_EQ(Outcomes([] { return ServerConfigCalc::GetFlyBirdReward(); }),
              (std::set<std::string>{"dollar", "gold", "fragment"}));
    SetMoney(200000.0f);
    EXPECT_EQ(Outcomes([] { return ServerConfigCalc::GetFlyBirdReward(); }),
              (std::set<std::string>{"gold", "fragment"}));
    // The balance is still 200000, so the weight 5 on "dollar" does not count, and gold weighs 0.
    Config().fly_reward_weight = Json{{"dollar", "5"}, {"gold", "0"}};
    EXPECT_EQ(ServerConfigCalc::GetFlyBirdReward(), "");  // nothing drawable: no bonus
}

TEST_F(ServerConfigCalcTest, TheFlyingBonusDrawsNoFragmentWhenNoPrizeMayReceiveOneToday) {
    auto kind = [] { return ServerConfigCalc::GetFlyBirdReward(); };
    SetPrizes(std::vector<float>(8, 95.0f));  // every prize within 5 of its 100
    EXPECT_EQ(Outcomes(kind), (std::set<std::string>{"dollar", "gold"}));
    // Reopens all eight prizes first, so that the used quota is the one thing left that can remove
    // "fragment" from the draw.
    SetPrizes(std::vector<float>(8, 0.0f));
    ServerConfigCalc::SetTodayFragmentCount(10.0f);  // today's quota used
    EXPECT_EQ(Outcomes(kind), (std::set<std::string>{"dollar", "gold"}));
}

TEST_F(ServerConfigCalcTest, TheFlyingBonusMoneyLiesInTheRangeInCentsWithThreeDecimals) {
    // fly_dollar "5": "1,5" -> 0.010 ... 0.050 dollars.
    float lowest = 1.0f;
    // Both extremes start on the wrong side of the expected range, so the first draw replaces
    // them.
    float highest = 0.0f;
    for (int i = 0; i < kDraws; ++i) {
        const float v = ServerConfigCalc::GetFlyBirdRewardMoneyValue();
        ASSERT_GE(v, 0.01f);
        ASSERT_LE(v, 0.05f);
        // Three decimals mean that v times 1000 is a whole number, from 10 to 50. The tolerance
        // absorbs float rounding.
        ASSERT_NEAR(v * 1000.0f, std::round(v * 1000.0f), 1e-3f) << v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // At least one draw has to come close to each end, which shows that the draws spread over the
    // whole range.
    EXPECT_LT(lowest, 0.012f);
    EXPECT_GT(highest, 0.048f);

    SetMoney(200000.0f);  // no entry
    EXPECT_EQ(ServerConfigCalc::GetFlyBirdRewardMoneyValue(), 0.0f);
    SetMoney(0.0f);
    Config().fly_dollar = Json{{"5", "7"}};  // no comma
    EXPECT_EQ(ServerConfigCalc::GetFlyBirdRewardMoneyValue(), 0.0f);
}

TEST_F(ServerConfigCalcTest, TheFlyingBonusCoinsExcludeTheUpperEnd) {
    const auto seen =
        Outcomes([] { return std::stoi(ServerConfigCalc::GetFlyBirdRewardCoinValue()); });
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 99);  // "10,100"
    // With the upper end excluded, "5,6" leaves 5 as the one possible result. Text that holds no
    // pair gives "0" rather than an error.
    Config().fly_gold = "5,6";
    EXPECT_EQ(ServerConfigCalc::GetFlyBirdRewardCoinValue(), "5");
    Config().fly_gold = "five";
    EXPECT_EQ(ServerConfigCalc::GetFlyBirdRewardCoinValue(), "0");
}

TEST_F(ServerConfigCalcTest, TheShopMoneyFollowsTheBalanceWithATinyAmountBeyondTheTable) {
    // Balance 5 still belongs to the first entry and 10 to a later one. Past the table the result
    // is 0.001, not the 0 that the other money functions return.
    const std::vector<std::pair<float, float>> cases{
        {0.0f, 0.5f}, {5.0f, 0.5f}, {10.0f, 0.1f}, {200000.0f, 0.001f}};
    for (const auto& [money, dollars] : cases) {
        SetMoney(money);
        EXPECT_FLOAT_EQ(ServerConfigCalc::GetExchangeShopShowMoneyValue(), dollars) << money;
    }
}

// ---- random reward option and fragments ----

TEST_F(ServerConfigCalcTest, TheRandomRewardOffersFragmentsOnlyWhileSomePrizeIsOpen) {
    auto option = [] { return ServerConfigCalc::GetRandomRewardObstacleOption(); };
    EXPECT_EQ(Outcomes(option), (std::set<std::string>{"slot", "scratch", "fragment"}));
    SetPrizes(std::vector<float>(8, 95.0f));  // every prize within 5 of its 100
    EXPECT_EQ(Outcomes(option), (std::set<std::string>{"slot", "scratch"}));
}

TEST_F(ServerConfigCalcTest, TheRandomRewardOffersNoFragmentsOnceTodaysQuotaIsUsed) {
    ServerConfigCalc::SetTodayFragmentCount(10.0f);  // fragment_oneday_limit
    // The capture has to exist before the draws, because the searched message is logged during
    // them. It says that today's fragment count has reached its upper limit.
    testsupport::LogCapture log;
    EXPECT_EQ(Outcomes([] { return ServerConfigCalc::GetRandomRewardObstacleOption(); }),
              (std::set<std::string>{"slot", "scratch"}));
    EXPECT_NE(log.Text().find("今日碎片数量达到上限"), std::string::npos);
}

TEST_F(ServerConfigCalcTest, TheRunsStartReadsTheFragmentStepsOnceInDocumentOrder) {
    // Each step pairs an upper bound on a prize's progress, held in weight, with the amounts
    // offered up to that bound. The order matters, because the first bound that is high enough
    // decides.
    const auto steps = ServerConfigCalc::FragmentWeightList();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0].weight, 0.5f);
    EXPECT_EQ(steps[0].countList, (std::vector<float>{1, 2, 3}));
    EXPECT_FLOAT_EQ(steps[1].weight, 0.9f);
    EXPECT_EQ(steps[1].countList, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(steps[2].weight, 1.0f);
    EXPECT_EQ(steps[2].countList, (std::vector<float>{0.1f, 0.2f}));
}

TEST_F(ServerConfigCalcTest, AFragmentOfferSkipsPrizesWithinFiveOfCompletion) {
    struct Case {
        float ipadCount;
        std::set<float> amounts;
    };
    // Every other prize sits at 95 of 100 (never offered); IPad's progress picks the step.
    const std::vector<Case> cases{
        {0.0f, {1, 2, 3}}, {50.0f, {1, 2, 3}}, {60.0f, {0.5f, 1}}, {94.9f, {0.1f, 0.2f}}};
    // Progress is the count divided by 100 and bounds are inclusive: 50 gives 0.5 and stays in the
    // first step, 60 gives 0.6 and falls under 0.9, and 94.9 gives 0.949 and reaches the last
    // step. It is also just under the cut-off of 95, so the prize is still open.
    for (const Case& c : cases) {
        std::vector<float> counts(8, 95.0f);
        // The list is indexed by prize: slot 0 is IPhone, slot 1 IPad and slot 7 ZhaZhiJi.
        counts[1] = c.ipadCount;
        SetPrizes(counts);
        std::set<float> amounts;
        for (int i = 0; i < 200; ++i) {
            const FragmentItemInfo info = ServerConfigCalc::getFragmentItemInfo();
            ASSERT_EQ(info.type, FragmentReward::IPad) << c.ipadCount;
            EXPECT_TRUE(info.coin_num.empty());
            amounts.insert(info.count);
        }
        EXPECT_EQ(amounts, c.amounts) << "IPad at " << c.ipadCount;
    }
}

TEST_F(ServerConfigCalcTest, AFragmentOfferWithoutAnOpenPrizeOrStepIsOneRandomFragment) {
    SetPrizes(std::vector<float>(8, 95.0f));
    FragmentItemInfo info = ServerConfigCalc::getFragmentItemInfo();
    EXPECT_EQ(info.type, FragmentReward::RandomType);
    EXPECT_EQ(info.count, 1.0f);

    // A document without steps: the prizes are open but no amount is set.
    StartRun(kStartMillis, [](Init& init) { init.fragment_countlist = Json::object(); });
    // The steps are read when a run starts, so the document had to be changed through StartRun; an
    // edit afterwards would leave the loaded steps in place. The result is the same fallback as
    // with no open prize.
    info = ServerConfigCalc::getFragmentItemInfo();
    EXPECT_EQ(info.type, FragmentReward::RandomType);
    EXPECT_EQ(info.count, 1.0f);
}

TEST_F(ServerConfigCalcTest, AFragmentOfferPicksAmongOpenPrizesUniformly) {
    std::vector<float> counts(8, 95.0f);
    counts[0] = 10.0f;  // IPhone
    counts[7] = 10.0f;  // ZhaZhiJi
    SetPrizes(counts);
    std::map<FragmentReward, int> kinds;
    for (int i = 0; i < kDraws; ++i) ++kinds[ServerConfigCalc::getFragmentItemInfo().type];
    // Must come before the lookups below, since operator[] on a map inserts a zero entry for a
    // kind that was not drawn.
    ASSERT_EQ(kinds.size(), 2u);
    // Allows 1000 plus or minus 200. The standard deviation of an even split of 2000 draws is
    // about 22, so a uniform choice practically cannot fail.
    EXPECT_NEAR(kinds[FragmentReward::IPhone], kDraws / 2, kDraws / 10);
    EXPECT_NEAR(kinds[FragmentReward::ZhaZhiJi], kDraws / 2, kDraws / 10);
}

TEST_F(ServerConfigCalcTest, EveryPrizeKindHasItsDescription) {
    // The values 9 and -1 lie outside the described kinds and must give an empty text.
    const std::vector<std::pair<int, std::string>> cases{{0, "RandomReward"},
                                                         {1, "iPhone 12 Pro"},
                                                         {2, "iPad Pro"},
                                                         {3, "Beats Powerbeats Pro"},
                                                         {4, "MacBook Pro"},
                                                         {5, "SK-|| Facial Essence"},
                                                         {6, "Electronic Scale"},
                                                         {7, "Le 9 De Givenchy"},
                                                         {8, "Juicer"},
                                                         {9, ""},
                                                         {-1, ""}};
    for (const auto& [kind, text] : cases) {
        EXPECT_EQ(ServerConfigCalc::GetDesByFragmentRewardType(static_cast<FragmentReward>(kind)),
                  text)
            << kind;
    }
}

// ---- daily fragment quota ----

TEST_F(ServerConfigCalcTest, TheFirstStartOpensAQuotaWindow) {
    // A first start has no earlier window to continue, so it counts as a passed day and stores its
    // own time, converted from milliseconds to seconds.
    EXPECT_TRUE(ServerConfigCalc::IsPassOneDay());
    EXPECT_TRUE(ServerConfigCalc::IsCanGetFragment());
    EXPECT_EQ(ServerConfigCalc::GetFragmentCountToday(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString(CC::FragmentTime),
              engine::FormatDateTime(kStartMillis / 1000));
    // HasKey tells a stored 0 from an entry that was never written, which reading the value might
    // not.
    EXPECT_TRUE(PlayerPrefs::HasKey(CC::GetFragmentCountTodayFloat));
}

TEST_F(ServerConfigCalcTest, TheQuotaHoldsUntilAStartAtLeastADayAfterTheWindowBegan) {
    // Despite its name, SetTodayFragmentCount adds to the count: 6.5 and then 3.5 make 10.
    // Reaching the limit exactly already closes the quota, and the sum is written to the
    // preferences.
    ServerConfigCalc::SetTodayFragmentCount(6.5f);
    EXPECT_TRUE(ServerConfigCalc::IsCanGetFragment());
    ServerConfigCalc::SetTodayFragmentCount(3.5f);  // reaches fragment_oneday_limit 10
    EXPECT_FALSE(ServerConfigCalc::IsCanGetFragment());
    EXPECT_EQ(PlayerPrefs::GetFloat(CC::GetFragmentCountTodayFloat), 10.0f);

    clock->AdvanceSeconds(25 * 3600);  // the window is only examined at start
    EXPECT_FALSE(ServerConfigCalc::IsCanGetFragment());

    constexpr std::int64_t kDayMillis = 24LL * 3600 * 1000;
    // One second short of 24 hours continues the old window with its count of 10; a start at
    // exactly 24 hours, below, opens a new one. That start resets the count in memory and in the
    // preferences, and its own time becomes the new beginning.
    StartRun(kStartMillis + kDayMillis - 1000);
    EXPECT_FALSE(ServerConfigCalc::IsPassOneDay());
    EXPECT_FALSE(ServerConfigCalc::IsCanGetFragment());
    EXPECT_EQ(ServerConfigCalc::GetFragmentCountToday(), 10.0f);

    StartRun(kStartMillis + kDayMillis);
    EXPECT_TRUE(ServerConfigCalc::IsPassOneDay());
    EXPECT_TRUE(ServerConfigCalc::IsCanGetFragment());
    EXPECT_EQ(ServerConfigCalc::GetFragmentCountToday(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat(CC::GetFragmentCountTodayFloat), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString(CC::FragmentTime),
              engine::FormatDateTime((kStartMillis + kDayMillis) / 1000));
}

TEST_F(ServerConfigCalcTest, AStartWithinADayResumesTheCountBelowTheLimit) {
    ServerConfigCalc::SetTodayFragmentCount(4.0f);
    StartRun(kStartMillis + 3600 * 1000);
    EXPECT_FALSE(ServerConfigCalc::IsPassOneDay());
    EXPECT_TRUE(ServerConfigCalc::IsCanGetFragment());
    // Adding 6 reaches the limit of 10 only if the 4 from before the restart was restored.
    ServerConfigCalc::SetTodayFragmentCount(6.0f);
    EXPECT_FALSE(ServerConfigCalc::IsCanGetFragment());
}

TEST_F(ServerConfigCalcTest, AClockSetBackMoreThanADayOpensANewWindow) {
    ServerConfigCalc::SetTodayFragmentCount(10.0f);
    // The distance from the window's beginning counts in either direction, so 25 hours backwards
    // is more than a day. Otherwise a clock set back would hold the used quota until time caught
    // up.
    StartRun(kStartMillis - 25LL * 3600 * 1000);
    EXPECT_TRUE(ServerConfigCalc::IsPassOneDay());
    EXPECT_TRUE(ServerConfigCalc::IsCanGetFragment());
    StartRun(kStartMillis - 2LL * 3600 * 1000);  // 23 h after the new window began
    EXPECT_FALSE(ServerConfigCalc::IsPassOneDay());
}

TEST_F(ServerConfigCalcTest, AFreshSceneStartsWithCleanFields) {
    ServerConfigCalc::SetTodayFragmentCount(10.0f);
    // Confirms that there is loaded state to clear; without it the empty list expected below would
    // prove nothing.
    ASSERT_FALSE(ServerConfigCalc::FragmentWeightList().empty()) << "loaded by the run's start";
    NewScene();
    // No run has started in this scene, so these are the fields' initial values and not the result
    // of examining a window.
    EXPECT_TRUE(ServerConfigCalc::IsCanGetFragment());
    EXPECT_FALSE(ServerConfigCalc::IsPassOneDay());
    EXPECT_EQ(ServerConfigCalc::GetFragmentCountToday(), 0.0f);
    EXPECT_TRUE(ServerConfigCalc::FragmentWeightList().empty());
}

}  // namespace
