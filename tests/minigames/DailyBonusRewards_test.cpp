/*
 * Checks which reward, marks and pictures the sign-in rows give for a day number. The first tests
 * write an entry into the loaded configuration with SetDay and then ask DailyBonusRewards, which
 * has to see the edit without a new start. The clock test instead goes through whole starts of the
 * game on one store: the fake clock sets the date, the start works out SignDayCount, and that
 * number picks the entry.
 */
#include "minigames/DailyBonusRewards.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/time/Clock.h"
#include "minigames/PrizesFixture.h"

namespace {

class DailyBonusRewardsTest : public prizestest::PrizesFixture {
  protected:
    /// Day `day`'s entry of signin_reward_lits set to `type` / `num`.
    static void SetDay(int day, const char* type, const char* num) {
        // Days count from 1 and the list from 0, so day 4 is entry 3. The entry is held by
        // reference, so the assignments change the configuration itself.
        auto& entry = (*Config().signin_reward_lits)[day - 1];
        entry["type"] = type;
        entry["num"] = num;
    }
};

// `type` and `num` go into the configuration; `code` and `amount` are the texts expected back for
// them.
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
    // The entry is written first because TodayReward reads the configuration when it is called.
    SetDay(c.day, c.type, c.num);
    const auto reward = DailyBonusRewards::TodayReward(c.day);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->code, c.code);
    EXPECT_EQ(reward->amount, c.amount);

    const auto marks = DailyBonusRewards::SignedMarks(c.day);
    ASSERT_EQ(marks.size(), 7u);
    // For day 4, cells 0 to 2 are marked and cells 3 to 6 are not; for day 1 no cell is marked.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(marks[i], i < c.day - 1) << "cell " << i;
}

// A "dollar" number is divided by 100, so 25 gives "0.25" and 150 gives "1.5", while "gold" passes
// unchanged. The "fragment" entry gives code "1" with amount "0" whatever its number, and so does
// the unlisted type "phone".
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
    EXPECT_EQ(pictures.front(), "DailyBonusTexture/Day1");
    EXPECT_EQ(pictures.back(), "DailyBonusTexture/Day7");
}

TEST_F(DailyBonusRewardsTest, ADayWithoutAnEntryOrWithABadAmountPaysNothing) {
    // Day 8 is past the end of the list and day 0 before its start; both must give no reward
    // instead of reading a neighbouring entry.
    EXPECT_FALSE(DailyBonusRewards::TodayReward(8));
    EXPECT_FALSE(DailyBonusRewards::TodayReward(0));
    SetDay(2, "dollar", "a lot");
    EXPECT_FALSE(DailyBonusRewards::TodayReward(2));
    // Index 6 is day 7, so the list now ends at day 6 and day 7 has nothing to pay.
    Config().signin_reward_lits->erase(6);
    EXPECT_FALSE(DailyBonusRewards::TodayReward(7));
    EXPECT_EQ(DailyBonusRewards::DayPictures().back(), "");
}

/// A store that has never seen a start, so the first start below is the player's first.
class DailyBonusClockTest : public coretest::GameFixture {
  protected:
    static DataMgr& Profile() { return *DataMgr::GetInstance(); }
};

TEST_F(DailyBonusClockTest, ClockDaysOnTheFakeClockPickTheirEntries) {
    // Whole days are added to noon, so each visit is at noon UTC too, twelve hours from the change
    // of date on either side.
    constexpr std::int64_t kStart = 1767268800000LL;  // noon of a first start
    constexpr std::int64_t kDay = 24LL * 3600 * 1000;
    struct Visit {
        std::int64_t days;
        int signDay;
        const char* code;
        const char* amount;
    };
    // The test configuration: day 1 "gold" 100, day 4 a fragment, day 7 "dollar" 50.
    const Visit visits[] = {{1, 1, "2", "100"}, {4, 4, "1", "0"}, {7, 7, "0", "0.5"}};
    Build(std::make_unique<engine::FakeWallClock>(kStart));
    StartRun();
    EXPECT_EQ(Profile().SignDayCount, 0);
    for (const Visit& v : visits) {
        // A new Build with a later clock stands for the next start of the app. The count goes on
        // from the first start above, so day 0 must have run before any visit.
        Build(std::make_unique<engine::FakeWallClock>(kStart + v.days * kDay));
        StartRun();
        ASSERT_EQ(Profile().SignDayCount, v.signDay) << "day " << v.days;
        EXPECT_TRUE(Profile().IsCanSign);
        const auto reward = DailyBonusRewards::TodayReward(Profile().SignDayCount);
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->code, v.code);
        EXPECT_EQ(reward->amount, v.amount);
        // Today's cell stays unmarked while the reward can still be taken; for sign day 4 that is
        // index 3.
        EXPECT_EQ(DailyBonusRewards::SignedMarks(v.signDay)[v.signDay - 1], false);
    }
}

}  // namespace
