/*
 * Checks the HUD's text formatting by itself, with tables of inputs and the exact strings expected
 * for them; no game is started.
 */
#include "ui/hud/HudTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(HudTexts, MoneyKeepsTwoDecimalsAsTheyAreAndShowsThreeOtherwise) {
    // 1.25 has exactly two decimals and stays; 1.5 does not and becomes 1.500. The third decimal
    // is rounded, as 2.0005 to 2.001.
    const std::pair<float, const char*> cases[] = {
        {12.0f, "12"},   {1.25f, "1.25"}, {1.5f, "1.500"}, {0.1234f, "0.123"}, {3.0f, "3"},
        {0.5f, "0.500"}, {0.25f, "0.25"}, {0.0f, "0"},     {10.05f, "10.05"},  {2.0005f, "2.001"},
    };
    for (const auto& [money, text] : cases) EXPECT_EQ(HudTexts::Money(money), text) << money;
}

TEST(HudTexts, TheStoreCountdownIsHoursMinutesSeconds) {
    // 40000 s is 11 h (39600 s) plus 400 s, or 6 min 40 s.
    const std::pair<int, const char*> cases[] = {
        {3725, "01:02:05"}, {40000, "11:06:40"}, {0, "00:00:00"},
        {59, "00:00:59"},   {35999, "09:59:59"}, {36000, "10:00:00"},
    };
    for (const auto& [s, text] : cases) EXPECT_EQ(HudTexts::Time(s), text) << s;
}

TEST(HudTexts, CountsShowMaxAtTheirLimitAndTheOtherLabelsTheirForms) {
    EXPECT_EQ(HudTexts::CountOrMax(4, 5), "4");
    EXPECT_EQ(HudTexts::CountOrMax(5, 5), "Max");
    // A stock above its limit also reads Max; without a limit the number is shown.
    EXPECT_EQ(HudTexts::CountOrMax(6, 5), "Max");
    EXPECT_EQ(HudTexts::CountOrMax(5, std::nullopt), "5");
    EXPECT_EQ(HudTexts::Bullets(49), "X 49");
    EXPECT_EQ(HudTexts::NextRefill(119), "Next in：119");
    EXPECT_EQ(HudTexts::SkillCharge(3, 10), "3/10");
}

}  // namespace
