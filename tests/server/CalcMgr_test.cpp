/*
 * Checks a random draw by weights and the short form of coin amounts. The draw takes no random
 * source as an argument but uses the live Scene's, so the tests create and seed a Scene first, and
 * one test does without to see the draw refuse. Proportions are judged by counting many seeded
 * draws and comparing the shares with the expected ones.
 */
#include "server/CalcMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

// Enough for the 0.015 tolerance below: at a share of 0.5 the standard deviation is about 0.0035,
// less than a quarter of it.
constexpr int kDraws = 20000;

/// Share of each result over kDraws seeded draws.
std::map<int, double> Shares(const std::vector<float>& weights) {
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[CalcMgr::RandomByWeightList(weights)];
    std::map<int, double> shares;
    for (const auto& [index, n] : counts) shares[index] = static_cast<double>(n) / kDraws;
    return shares;
}

struct WeightCase {
    const char* name;
    std::vector<float> weights;
    // The key -1 stands for a draw that found no positive weight.
    std::map<int, double> expected;  // index -> share; nothing else may be drawn
};

class RandomByWeightList : public ::testing::TestWithParam<WeightCase> {
  protected:
    // The fixed seed makes the counts repeatable. The scene is a member, so it exists before this
    // body runs and lives through the test.
    RandomByWeightList() { scene.random().Seed(20240611); }
    engine::Scene scene;
};

TEST_P(RandomByWeightList, DrawsEachPositiveWeightInProportionAndNothingElse) {
    const WeightCase& c = GetParam();
    const std::map<int, double> shares = Shares(c.weights);
    for (const auto& [index, share] : shares) {
        ASSERT_TRUE(c.expected.count(index)) << "drew " << index;
        EXPECT_NEAR(share, c.expected.at(index), 0.015) << "index " << index;
    }
    // Needed beside the tolerance: in MixedDecimals index 0 expects 0.001 / 3, about 7 of 20000
    // draws, and a share of zero would lie within 0.015 of that.
    for (const auto& [index, share] : c.expected)
        EXPECT_TRUE(shares.count(index)) << "never drew " << index;
}

INSTANTIATE_TEST_SUITE_P(
    Weights, RandomByWeightList,
    ::testing::Values(WeightCase{"WholeNumbers", {50, 30, 20}, {{0, 0.5}, {1, 0.3}, {2, 0.2}}},
                      WeightCase{"ZeroThenOne", {0, 1}, {{1, 1.0}}},
                      WeightCase{"EmptyList", {}, {{-1, 1.0}}},
                      WeightCase{"HalvesThatSumToOne", {0.5f, 0.5f}, {{0, 0.5}, {1, 0.5}}},
                      WeightCase{"DecimalsThatPrintShort", {0.15f, 0.15f}, {{0, 0.5}, {1, 0.5}}},
                      WeightCase{"MixedDecimals",
                                 {0.001f, 2.5f, 0.499f},
                                 {{0, 0.001 / 3}, {1, 2.5 / 3}, {2, 0.499 / 3}}},
                      WeightCase{
                          "NegativeAndZeroSkipped", {-5, 2, 0, 1}, {{1, 2.0 / 3}, {3, 1.0 / 3}}},
                      WeightCase{"NoPositiveWeight", {0, -1, -0.5f}, {{-1, 1.0}}},
                      WeightCase{"MoneyRemovedByTheFactor", {-50, 50}, {{1, 1.0}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RandomByWeightListSeeds, TheSameSeedGivesTheSameDrawsAndAnotherSeedOthers) {
    const std::vector<float> weights{3, 1, 4, 1, 5};
    // Each run has its own scene, destroyed on return, so no random state passes from one run to
    // the next.
    auto run = [&](std::uint64_t seed) {
        engine::Scene scene;
        scene.random().Seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) out.push_back(CalcMgr::RandomByWeightList(weights));
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    // Fifty draws over five options: two seeds agreeing on all of them would mean the draw
    // ignores the scene's random source.
    EXPECT_NE(run(7), run(8));
}

TEST(RandomByWeightListScene, WithoutASceneNothingIsDrawn) {
    // No Scene may be alive here. The result is the same -1 as for an empty list.
    EXPECT_EQ(CalcMgr::RandomByWeightList({1, 2}), -1);
}

struct CoinCase {
    std::string in;
    std::string out;
};

class CoinShowConvert : public ::testing::TestWithParam<CoinCase> {};

// Digits are cut, not rounded: 1999 gives 1.9K. From 10^15 on the text is "Too Much", even for a
// number beyond the signed 64-bit range, and text that is not a number comes back unchanged.
TEST_P(CoinShowConvert, AbbreviatesWithOneTruncatedDecimal) {
    EXPECT_EQ(CalcMgr::CoinShowConvert(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Amounts, CoinShowConvert,
                         ::testing::Values(CoinCase{"0", "0"}, CoinCase{"999", "999"},
                                           CoinCase{"1000", "1.0K"}, CoinCase{"1999", "1.9K"},
                                           CoinCase{"25000", "25.0K"}, CoinCase{"999999", "999.9K"},
                                           CoinCase{"1000000", "1.0M"}, CoinCase{"1234567", "1.2M"},
                                           CoinCase{"999999999999", "999.9B"},
                                           CoinCase{"1000000000000", "1.0T"},
                                           CoinCase{"999999999999999", "999.9T"},
                                           CoinCase{"1000000000000000", "Too Much"},
                                           CoinCase{"9999999999999999999", "Too Much"},
                                           CoinCase{"", ""}, CoinCase{"12ab", "12ab"}));

}  // namespace
