/*
 * Checks the arithmetic behind the prize wheel as plain function calls on a Wheel value, with no
 * game or panel running. Fill picks a prize list by the player's balance and writes entries,
 * weights and sectors into the wheel; Drawable then reads the weights, and Result turns a drawn
 * index into a type and an amount. The three share one index, so entry i, weight i and sector i
 * must describe the same prize. SpinAngle stands apart and turns such an index into degrees.
 */
#include "minigames/TurnTableFill.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps the thresholds as written: 1, 5, 20. The default nlohmann type sorts
// its keys as strings, which would give 1, 20, 5 and put 20 ahead of 5 for a balance of 2.
Json Slots() {
    return Json::parse(R"({
      "1":  [{"type": "gold", "num": "100", "weight": "1"}],
      "5":  [{"type": "gold", "num": "500", "weight": "10"},
             {"type": "dollar", "num": "50", "weight": "20"},
             {"type": "ball", "num": "5", "weight": "30"}],
      "20": [{"type": "ball", "num": "9", "weight": "1"},
             {"type": "gold", "num": "7", "weight": "1"}]
    })");
}

TEST(TurnTableFillTest, TheWheelTakesTheFirstThresholdNotBelowTheBalance) {
    struct Case {
        float money;
        std::size_t entries;
        const char* firstLabel;
    };
    // A balance equal to a threshold still belongs to it: 5.0 takes the three entries of "5",
    // while 5.01 moves on to "20". Each list starts with a different label, so the label tells
    // which list was used.
    const Case cases[] = {{0.0f, 1, "100"}, {1.0f, 1, "100"}, {2.0f, 3, "500"},
                          {5.0f, 3, "500"}, {5.01f, 2, "9"},  {20.0f, 2, "9"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        TurnTableFill::Wheel wheel;
        TurnTableFill::Fill(wheel, Slots(), c.money, 1.0f);
        EXPECT_EQ(wheel.entries.size(), c.entries);
        EXPECT_EQ(wheel.weights.size(), c.entries);
        EXPECT_EQ(wheel.sectors[0].label, c.firstLabel);
    }
}

// 21 lies above the last threshold, 20, so no list matches. A fresh wheel then stays empty, and a
// filled one keeps its three entries.
TEST(TurnTableFillTest, AboveEveryThresholdTheWheelKeepsItsEntries) {
    TurnTableFill::Wheel wheel;
    TurnTableFill::Fill(wheel, Slots(), 21.0f, 1.0f);
    EXPECT_TRUE(wheel.entries.empty());
    EXPECT_FALSE(TurnTableFill::Drawable(wheel.weights));
    TurnTableFill::Fill(wheel, Slots(), 2.0f, 1.0f);
    // The factor touches only the dollar entry: 20 * 0.5 = 10, while gold stays at 10 and ball at
    // 30.
    TurnTableFill::Fill(wheel, Slots(), 21.0f, 0.5f);  // kept, weights recomputed
    ASSERT_EQ(wheel.entries.size(), 3u);
    EXPECT_EQ(wheel.weights, (std::vector<float>{10, 10, 30}));
}

TEST(TurnTableFillTest, SectorsShowTheirPrizeAndDollarWeightsTakeTheFactor) {
    TurnTableFill::Wheel wheel;
    TurnTableFill::Fill(wheel, Slots(), 2.0f, -1.0f);
    EXPECT_EQ(wheel.sectors[0].icon, TurnTablePrize::Gold);
    EXPECT_EQ(wheel.sectors[1].icon, TurnTablePrize::Dollar);
    EXPECT_EQ(wheel.sectors[1].label, "50");  // hundredths, as on the wheel
    EXPECT_EQ(wheel.sectors[2].icon, TurnTablePrize::Ball);
    EXPECT_EQ(wheel.sectors[2].label, "5");
    // Above the last money threshold the dollar slot stays on the wheel but is never drawn.
    EXPECT_EQ(wheel.weights, (std::vector<float>{10, -20, 30}));
    EXPECT_TRUE(TurnTableFill::Drawable(wheel.weights));
}

// The number of sectors is fixed but the lists vary in length, so a shorter list has to clear what
// a longer one left. Here sector 2 would otherwise go on showing the ball prize of the first fill.
TEST(TurnTableFillTest, SectorsBeyondTheEntriesAreBlankedAfterAFullerFill) {
    TurnTableFill::Wheel wheel;
    TurnTableFill::Fill(wheel, Slots(), 2.0f, 1.0f);   // three entries
    TurnTableFill::Fill(wheel, Slots(), 10.0f, 1.0f);  // then two
    EXPECT_EQ(wheel.sectors[1].label, "7");
    for (int i = 2; i < TurnTableFill::kSectors; ++i) {
        EXPECT_EQ(wheel.sectors[i].icon, TurnTablePrize::None) << i;
        EXPECT_EQ(wheel.sectors[i].label, "") << i;
    }
}

// The unknown entry keeps index 0 with weight 0 instead of being dropped. Dropping it would move
// gold to index 0, and a drawn index would no longer match its place in the configured list.
TEST(TurnTableFillTest, AnUnknownTypeWeighsNothingAndKeepsTheOthersOnTheirSectors) {
    const Json slots = Json::parse(R"({"5": [{"type": "gem", "num": "1", "weight": "50"},
                                             {"type": "gold", "num": "3", "weight": "5"}]})");
    TurnTableFill::Wheel wheel;
    TurnTableFill::Fill(wheel, slots, 1.0f, 1.0f);
    EXPECT_EQ(wheel.weights, (std::vector<float>{0, 5}));
    EXPECT_EQ(wheel.sectors[0].icon, TurnTablePrize::None);
    EXPECT_EQ(wheel.sectors[1].label, "3");
}

TEST(TurnTableFillTest, AWheelWithoutAPositiveWeightCannotBeDrawn) {
    // The cases cover an empty list, a lone zero, and negative weights mixed with zeros; none
    // holds a weight above 0.
    const std::vector<std::vector<float>> undrawable = {{}, {0}, {-1, 0}, {0, -0.5f}};
    for (const auto& w : undrawable) EXPECT_FALSE(TurnTableFill::Drawable(w));
    EXPECT_TRUE(TurnTableFill::Drawable({0, 0.01f}));
}

TEST(TurnTableFillTest, TheResultNamesTheTypeAndTheAmountInWholeUnits) {
    TurnTableFill::Wheel wheel;
    TurnTableFill::Fill(wheel, Slots(), 2.0f, 1.0f);
    struct Case {
        int index;
        const char* type;
        const char* amount;
    };
    // Dollar amounts are configured in hundredths, so "50" comes back as "0.5"; gold and ball pass
    // through unchanged.
    const Case cases[] = {{0, "gold", "500"}, {1, "dollar", "0.5"}, {2, "ball", "5"}};
    for (const Case& c : cases) {
        std::string type, amount;
        ASSERT_TRUE(TurnTableFill::Result(wheel, c.index, type, amount));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(amount, c.amount);
    }
    std::string type, amount;
    // Index 3 is one past the three filled entries. It is refused although the wheel has a blank
    // sector at that position.
    EXPECT_FALSE(TurnTableFill::Result(wheel, 3, type, amount));
    EXPECT_FALSE(TurnTableFill::Result(wheel, -1, type, amount));
}

TEST(TurnTableFillTest, ASpinTurnsTenTimesPlusTheSectorAngle) {
    struct Case {
        int rotNum, rotateDir;
        float angle;
    };
    // With 8 sectors each spans 45 degrees, so sector 3 gives 10 * 360 + 3 * 45 = 3735. In the
    // other direction only the full turns change sign: -3600 + 135 = -3465, which is again 135
    // modulo 360.
    const Case cases[] = {{0, 1, 3600}, {3, 1, 3735}, {7, 1, 3915}, {3, -1, -3465}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotNum);
        const float angle = TurnTableFill::SpinAngle(c.rotNum, 10, 8, c.rotateDir);
        EXPECT_FLOAT_EQ(angle, c.angle);
        // Either way the dial stops with sector rotNum under the pointer.
        EXPECT_FLOAT_EQ(std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f),
                        std::fmod(45.0f * static_cast<float>(c.rotNum), 360.0f));
    }
}

}  // namespace
