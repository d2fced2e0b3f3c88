#include "minigames/DailyBonusRewards.h"

#include <gtest/gtest.h>

#include "minigames/PrizesFixture.h"

namespace {

class DailyBonusRewardsTest : public prizestest::PrizesFixture {
  protected:
    /// Day `day`'s entry of signin_reward_lits set to `type` / `num`.
    static void SetDay(int day, const char* type, const char* num) {
        auto& entry = (*Config().signin_reward_lits)[day - 1];
        entry["type"] = type;
        entry["num"] = num;
    }
};

struct DayCase {
    int day;
    const char* type;
    const char* num;
    const char* code;
    const char* amount;
};

class DailyBonusDayTest : public DailyBonusRewardsTest,
                          public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyBonusDayTest, TodaysRewardAndTheMarksOfTheDaysBefore) {
    const DayCase& c = GetParam();
    SetDay(c.day, c.type, c.num);
    const auto reward = DailyBonusRewards::TodayReward(c.day);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->code, c.code);
    EXPECT_EQ(reward->amount, c.amount);

    const auto marks = DailyBonusRewards::SignedMarks(c.day);
    ASSERT_EQ(marks.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(marks[i], i < c.day - 1) << "cell " << i;
}

INSTANTIATE_TEST_SUITE_P(Days, DailyBonusDayTest,
                         ::testing::Values(DayCase{1, "dollar", "25", "0", "0.25"},
                                           DayCase{1, "gold", "500", "2", "500"},
                                           DayCase{4, "fragment", "7", "1", "0"},
                                           DayCase{4, "dollar", "150", "0", "1.5"},
                                           DayCase{7, "gold", "500", "2", "500"},
                                           DayCase{7, "phone", "", "1", "0"}));

TEST_F(DailyBonusRewardsTest, PicturesComeFromTheDayNames) {
    const auto pictures = DailyBonusRewards::DayPictures();
    ASSERT_EQ(pictures.size(), 7u);
    EXPECT_EQ(pictures.front(), "DailyBonusTexture/day1");
    EXPECT_EQ(pictures.back(), "DailyBonusTexture/day7");
}

TEST_F(DailyBonusRewardsTest, ADayWithoutAnEntryOrWithABadAmountPaysNothing) {
    EXPECT_FALSE(DailyBonusRewards::TodayReward(8));
    EXPECT_FALSE(DailyBonusRewards::TodayReward(0));
    SetDay(2, "dollar", "a lot");
    EXPECT_FALSE(DailyBonusRewards::TodayReward(2));
    Config().signin_reward_lits->erase(6);
    EXPECT_FALSE(DailyBonusRewards::TodayReward(7));
    EXPECT_EQ(DailyBonusRewards::DayPictures().back(), "");
}

}  // namespace
