/*
 * Checks the card rules as plain functions, with small JSON tables and seeded random numbers
 * instead of a running game. `ScratchDeal` picks a weight table by balance, turns it into weights,
 * draws a match count and lays out nine cells; `ScratchPrize` decides when the rubbing reveals the
 * card and what a match count pays. Amounts and weights are written as strings in the JSON, so
 * text that is not a number is a case to handle.
 */
#include "minigames/ScratchDeal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/time/Random.h"
#include "minigames/ScratchPrize.h"

namespace {

using Json = nlohmann::ordered_json;

// The key must be strictly above the balance: at 9.99 the key 10 still qualifies, at 10 nothing
// does and the result is null. A balance of 0.5 is below all three keys, and the last one is
// taken, not the nearest.
TEST(ScratchDealTest, TheWeightTableIsTheLastKeyAboveTheBalance) {
    // The ordered JSON type matters here: the plain one would sort the keys as text, "1", "10",
    // "5", and so change which key comes last.
    const Json weights = Json::parse(R"({"1": {"1": "1"}, "5": {"2": "1"}, "10": {"3": "1"}})");
    struct Case {
        float money;
        const char* chosen;  // the match count of the chosen table, or null for none
    };
    const Case cases[] = {{0.5f, "3"},  {1.0f, "3"},      {4.99f, "3"},
                          {9.99f, "3"}, {10.0f, nullptr}, {25.0f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        const Json* table = ScratchDeal::ChooseWeightTable(weights, c.money);
        if (!c.chosen) {
            EXPECT_EQ(table, nullptr);
        } else {
            ASSERT_NE(table, nullptr);
            EXPECT_TRUE(table->contains(c.chosen));
        }
    }
    // Document order decides, not numeric order: the last key above the balance wins.
    const Json unordered = Json::parse(R"({"10": {"3": "1"}, "5": {"2": "1"}})");
    EXPECT_TRUE(ScratchDeal::ChooseWeightTable(unordered, 0.5f)->contains("2"));
}

// The weights come back in the order of the table's keys, so the entry for "0" is last here. The
// factor touches only the dollar entry: 30 * 0.5 = 15, and 30 * -1 = -30 is raised to 0.
TEST(ScratchDealTest, DollarWeightsTakeTheMoneyFactorAndNeverCountBelowZero) {
    const Json units = Json::parse(R"({"1": "gold", "2": "dollar", "3": "gold"})");
    const Json table = Json::parse(R"({"1": "50", "2": "30", "3": "20", "0": "5"})");
    struct Case {
        float factor;
        std::vector<float> weights;
    };
    const Case cases[] = {
        {1.0f, {50, 30, 20, 5}},
        {0.5f, {50, 15, 20, 5}},
        {-1.0f, {50, 0, 20, 5}},  // above the last money threshold: no money prize
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(ScratchDeal::Weights(table, &units, c.factor), c.weights);
    }
    // A negative weight as written counts as 0 as well; a missing unit (match 0) is not dollar.
    const Json negative = Json::parse(R"({"0": "-3", "1": "4"})");
    // The "1" entry is gold, so the factor of -1 leaves its 4 alone.
    EXPECT_EQ(ScratchDeal::Weights(negative, &units, -1.0f), (std::vector<float>{0, 4}));
}

TEST(ScratchDealTest, ANegativeDollarWeightDoesNotSkewTheOtherPrizes) {
    // With the negative weight counted the first entry would always win and the third never.
    const Json units = Json::parse(R"({"1": "gold", "2": "dollar", "3": "gold"})");
    // With -30 counted, the total would be 50 - 30 + 20 = 40, less than the first weight alone.
    // Raised to 0, the weights are 50, 0 and 20 of 70.
    const Json table = Json::parse(R"({"1": "50", "2": "30", "3": "20"})");
    engine::Random random(7);
    std::map<int, int> drawn;
    // With 7000 draws the share of the first prize varies by about 0.005, so the margin of 0.03 is
    // wide, and the fixed seed makes the result repeatable.
    const int n = 7000;
    for (int i = 0; i < n; ++i) ++drawn[ScratchDeal::DrawMatchType(&table, &units, -1.0f, random)];
    EXPECT_EQ(drawn[2], 0);
    EXPECT_NEAR(drawn[1] / double(n), 50.0 / 70.0, 0.03);
    EXPECT_NEAR(drawn[3] / double(n), 20.0 / 70.0, 0.03);
}

// Match 0 is the answer for a null table, an empty one and one whose weights are all 0. In the
// last case 30 * -1 is raised to 0, which leaves a total of 0 to draw from.
TEST(ScratchDealTest, NothingToDrawDealsAMatchZeroCard) {
    engine::Random random(1);
    const Json units = Json::parse(R"({"2": "dollar"})");
    const Json onlyDollar = Json::parse(R"({"2": "30"})");
    const Json empty = Json::object();
    EXPECT_EQ(ScratchDeal::DrawMatchType(nullptr, &units, 1.0f, random), 0);
    EXPECT_EQ(ScratchDeal::DrawMatchType(&empty, &units, 1.0f, random), 0);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(ScratchDeal::DrawMatchType(&onlyDollar, &units, -1.0f, random), 0);
    // Match count 0 has no unit and is drawn like any other entry.
    const Json zero = Json::parse(R"({"0": "10"})");
    EXPECT_EQ(ScratchDeal::DrawMatchType(&zero, &units, 1.0f, random), 0);
}

// Both ends of the range belong to it, so 114 draws from 1 to 114 must return every number once.
// Drawing more numbers than the range holds could never finish without repeats: 0 to 8 has nine,
// so ten are refused, as are a reversed range and a count of 0.
TEST(ScratchDealTest, NoRepeatDrawsAreDistinctAndRefuseImpossibleRanges) {
    engine::Random random(3);
    const auto all = ScratchDeal::GetNoRepeatRandom(1, 114, 114, random);
    ASSERT_TRUE(all);
    EXPECT_EQ(std::set<int>(all->begin(), all->end()).size(), 114u);
    EXPECT_EQ(*std::min_element(all->begin(), all->end()), 1);
    EXPECT_EQ(*std::max_element(all->begin(), all->end()), 114);
    EXPECT_FALSE(ScratchDeal::GetNoRepeatRandom(5, 4, 1, random));
    EXPECT_FALSE(ScratchDeal::GetNoRepeatRandom(0, 8, 0, random));
    EXPECT_FALSE(ScratchDeal::GetNoRepeatRandom(0, 8, 10, random));
    EXPECT_EQ(ScratchDeal::GetNoRepeatRandom(4, 4, 1, random), std::vector<int>{4});
}

TEST(ScratchDealTest, ACardShowsTheWinningSymbolMatchTimesAndEveryOtherOnce) {
    engine::Random random(11);
    // 0 and 9 are the limits, a card with no winner and one with nothing else; 8 leaves a single
    // other cell.
    for (int match : {0, 1, 3, 8, 9}) {
        SCOPED_TRACE(match);
        const ScratchCardDeal card = ScratchDeal::DealCells(match, random);
        EXPECT_EQ(card.match_type, match);
        std::map<int, int> seen;
        int winners = 0;
        std::set<int> winSymbols;
        for (int i = 0; i < 9; ++i) {
            EXPECT_GE(card.symbols[i], 1);
            EXPECT_LE(card.symbols[i], 114);
            ++seen[card.symbols[i]];
            if (card.winning[i]) {
                ++winners;
                winSymbols.insert(card.symbols[i]);
            }
        }
        EXPECT_EQ(winners, match);
        // All winning cells share one symbol; the set is empty for match 0, hence "at most".
        EXPECT_LE(winSymbols.size(), 1u);
        // For match 3 one symbol appears three times and six others once. A losing symbol that
        // repeated, or equalled the winning one, would make the card look like a different win.
        for (const auto& [symbol, count] : seen)
            EXPECT_EQ(count, winSymbols.count(symbol) ? match : 1) << "symbol " << symbol;
    }
}

TEST(ScratchDealTest, CardsVaryWithinARunAndRepeatForTheSameSeed) {
    // Two generators with the same seed advance in step, so each pair of deals must agree in
    // symbols and winning cells.
    engine::Random a(42), b(42);
    std::set<std::array<int, 9>> layouts;
    for (int i = 0; i < 20; ++i) {
        const ScratchCardDeal x = ScratchDeal::DealCells(3, a);
        const ScratchCardDeal y = ScratchDeal::DealCells(3, b);
        EXPECT_EQ(x.symbols, y.symbols);
        EXPECT_EQ(x.winning, y.winning);
        layouts.insert(x.symbols);
    }
    // A few equal layouts among the 20 are allowed, but a generator that is restarted for each
    // deal would give just one.
    EXPECT_GT(layouts.size(), 15u);
}

// Exact halves go to the even neighbour: 69.5 rises to 70, while 68.5 and 70.5 fall to 68 and 70.
// The limit of 70 is applied to the rounded value, so 0.6951 reveals the card although it is below
// 0.7.
TEST(ScratchPrizeTest, TheRevealRoundsThePercentageHalfToEven) {
    struct Case {
        float fraction;
        int percent;
        bool reveals;
    };
    const Case cases[] = {
        {0.695f, 70, true}, {0.685f, 68, false}, {0.6949f, 69, false}, {0.7f, 70, true},
        {0.0f, 0, false},   {1.0f, 100, true},   {0.705f, 70, true},   {0.6951f, 70, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_EQ(ScratchPrize::RevealPercent(c.fraction), c.percent);
        EXPECT_EQ(ScratchPrize::Reveals(c.fraction), c.reveals);
    }
}

// Money is held in whole cents, so "1.5" becomes 150, while the label keeps the amount as written,
// "+1.5" and not "+1.50". A match count without a unit still gives a prize, one that is not gold.
TEST(ScratchPrizeTest, PrizesPayCoinsOrMoneyRoundedToTheCent) {
    const Json reward =
        Json::parse(R"({"0": "0", "1": "10", "3": "100", "5": "0.29", "6": "0.07", "9": "1.5"})");
    const Json units =
        Json::parse(R"({"1": "gold", "3": "gold", "5": "dollar", "6": "dollar", "9": "dollar"})");
    struct Case {
        int match;
        bool gold;
        int coins, cents;
        const char* label;
    };
    const Case cases[] = {
        {1, true, 10, 0, "+10"},    {3, true, 100, 0, "+100"},
        {5, false, 0, 29, "+0.29"}, {6, false, 0, 7, "+0.07"},
        {9, false, 0, 150, "+1.5"}, {0, false, 0, 0, "+0"},  // no unit: not gold, never an error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match);
        const auto prize = ScratchPrize::PrizeOf(c.match, reward, &units);
        ASSERT_TRUE(prize);
        EXPECT_EQ(prize->gold, c.gold);
        EXPECT_EQ(prize->coins, c.coins);
        EXPECT_EQ(prize->cents, c.cents);
        EXPECT_EQ(prize->label, c.label);
    }
    // An amount that is missing or is not a number gives no prize at all, which differs from the
    // prize of 0 for match 0.
    EXPECT_FALSE(ScratchPrize::PrizeOf(4, reward, &units));  // no amount
    const Json broken = Json::parse(R"({"1": "ten"})");
    EXPECT_FALSE(ScratchPrize::PrizeOf(1, broken, &units));
}

// Labels follow the order of the reward table and use its keys, not positions. The last argument
// is an upper limit: 8 leaves the three entries as they are, 1 cuts the list to one.
TEST(ScratchPrizeTest, ThePrizeTableReadsMatchKeyEqualsAmountAndUnit) {
    const Json reward = Json::parse(R"({"3": "100", "5": "0.5", "9": "2"})");
    const Json units = Json::parse(R"({"3": "gold", "5": "dollar", "9": "dollar"})");
    EXPECT_EQ(ScratchPrize::TableLabels(reward, &units, 8),
              (std::vector<std::string>{"Match 3 = 100gold", "Match 5 = 0.5dollar",
                                        "Match 9 = 2dollar"}));
    EXPECT_EQ(ScratchPrize::TableLabels(reward, &units, 1).size(), 1u);
}

}  // namespace
