// The seven-day sign-in pop-up on the fake clock: the day's row, the signed marks and the
// reward handed to the reward notice.
#include "minigames/DailyBonusPanel.h"

#include <gtest/gtest.h>

#include "engine/time/Clock.h"
#include "minigames/PrizeFormsFixture.h"
#include "ui/hud/FragmentCoinMoneyPanel.h"

namespace {

// The tests start the app at this hour plus whole days, so each start is again at 08:00 UTC and
// only the date changes from one start to the next.
constexpr std::int64_t kMorning = 1767254400000LL;  // 2026-01-01 08:00 UTC
constexpr std::int64_t kDay = 24 * 3600 * 1000LL;

// Each test here restarts the app through StartOnDay, opens the panel and reads its row of seven
// cells, then follows the reward into the notice form.
class DailyBonusPanelTest : public prizestest::PrizeFormsFixture {
  protected:
    /// A start of the app on the same store at `day` days after the first (the first start's
    /// own date has no sign-in: day 1 is the next calendar day).
    void StartOnDay(int day, const std::function<void(nlohmann::ordered_json&)>& edit = {}) {
        // The order matters: the clock is swapped after Build and before Start, so the start
        // already reads the chosen date. With `day` 4 the clock stands at 2026-01-05 08:00 UTC.
        Build();
        scene->setWallClock(std::make_unique<engine::FakeWallClock>(kMorning + day * kDay));
        Start(edit);
    }
    std::vector<bool> Marks(DailyBonusPanel* panel) {
        std::vector<bool> marks;
        // The row has one child per day, and the second child of each cell is its signed mark.
        // activeSelf reads the mark's own flag, whatever the state of the objects above it.
        engine::GameObject* row = panel->gameObject()->Find("Content/RewrdContent");
        for (int i = 0; i < 7; ++i) marks.push_back(row->child(i)->child(1)->activeSelf());
        return marks;
    }
    FragmentCoinMoneyPanel* Notice() {
        // The cast gives null when the notice is not loaded, so the tests check that it is shown
        // before they ask for it.
        return dynamic_cast<FragmentCoinMoneyPanel*>(
            UIManger::GetInstance()->GetLoadedForm(FragmentCoinMoneyPanel::kTypeName));
    }
};

TEST_F(DailyBonusPanelTest, DaysOneFourAndSevenPayTheirEntryAfterTheVideoThroughTheNotice) {
    // The test configuration: day 1 "gold" 100, day 4 a fragment, day 7 "dollar" 50.
    struct Case {
        int startDay;  ///< days after the first start
        int signDay;
        std::vector<bool> marks;
        const char* noticeText;  ///< for the fragment: its prefix
    };
    // On sign day n the first n - 1 marks are on and today's own cell is still off. The "dollar"
    // entry counts hundredths, so 50 reads as "0.5"; the fragment count is drawn, so only its "X"
    // can be fixed here.
    const Case cases[] = {
        {1, 1, {false, false, false, false, false, false, false}, "100"},
        {4, 4, {true, true, true, false, false, false, false}, "X"},
        {7, 7, {true, true, true, true, true, true, false}, "0.5"},
    };
    // The later starts are counted from this one, so it has to come first on the store.
    StartOnDay(0);
    EXPECT_FALSE(Profile().IsCanSign) << "the first start's date";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signDay);
        // Only days 1, 4 and 7 are visited, yet the sign day is 4 on the second visit: the count
        // follows the calendar and not the number of starts.
        StartOnDay(c.startDay);
        ASSERT_EQ(Profile().SignDayCount, c.signDay);
        ASSERT_TRUE(Profile().IsCanSign);
        // Earlier cases have already paid into the same store, so the balances are taken anew for
        // each case.
        const engine::BigInteger coins = Profile().GetCoinValue();
        const float money = Profile().GetMoneyValue();
        DailyBonusPanel* panel = Show<DailyBonusPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->RewardIndex, c.signDay - 1);
        EXPECT_EQ(Marks(panel), c.marks);
        EXPECT_EQ(SpriteOf(panel, "Content/RewrdContent/Day4/Reward"), "DailyBonusTexture/Day4");

        // The video has to be ready before the tap, because this case expects the reward to wait
        // for its end.
        ads->VideoLoaded();
        panel->OnGetBtn();
        EXPECT_EQ(VideosAsked("24"), 1);
        EXPECT_FALSE(Shown("FragmentCoinMoneyPanel")) << "nothing before the video";
        Watch(true);
        // The two runs bracket the 0.2 s delay: at 0.1 s the notice must still be absent, at 0.25
        // s it must be up and the panel gone.
        Run(0.1f);
        EXPECT_FALSE(Shown("FragmentCoinMoneyPanel")) << "0.2 s after the video";
        Run(0.15f);
        ASSERT_TRUE(Shown("FragmentCoinMoneyPanel"));
        EXPECT_FALSE(Shown("DailyBonusPanel"));
        FragmentCoinMoneyPanel* notice = Notice();
        // rfind from position 0 matches only at the start of the text, so this is a prefix test.
        EXPECT_EQ(TextOf(notice, "Content/Des").rfind(c.noticeText, 0), 0u)
            << TextOf(notice, "Content/Des");
        notice->OnGetBtn();
        Run(2.0f);
        if (c.signDay == 1) {
            EXPECT_EQ(Profile().GetCoinValue(), coins + 100);
        }
        if (c.signDay == 7) {
            EXPECT_FLOAT_EQ(Profile().GetMoneyValue(), money + 0.5f);
        }
        if (c.signDay == 4) {
            // The prize is drawn, so all prizes are summed. The sum equals the notice's count
            // because no earlier case gave fragments.
            float owned = 0.0f;
            for (const auto& prize : Profile().GetFragmentPrize())
                owned += prize->CurrentFragmentCount;
            EXPECT_FLOAT_EQ(owned, notice->Fragment.count);
            EXPECT_GT(owned, 0.0f);
        }
    }
}

TEST_F(DailyBonusPanelTest, WithoutVideoFirstTheNoticeOpensAtOnceAndTheVideoStillPlays) {
    StartOnDay(0);
    // The edit belongs to the second start, the one whose panel is opened. With "0" the notice
    // does not wait for the video.
    StartOnDay(1, [](nlohmann::ordered_json& config) { config["nt_switch"] = "0"; });
    DailyBonusPanel* panel = Show<DailyBonusPanel>();
    panel->OnGetBtn();  // no video loaded: it cannot play, the notice opens all the same
    EXPECT_TRUE(Shown("FragmentCoinMoneyPanel"));
    EXPECT_FALSE(Shown("DailyBonusPanel"));
    EXPECT_EQ(TextOf(Notice(), "Content/Des"), "100");
    EXPECT_EQ(VideosAsked("24"), 1);
}

TEST_F(DailyBonusPanelTest, NoThanksClosesWithoutPayingAndAnUnwatchedVideoPaysNothing) {
    StartOnDay(0);
    StartOnDay(1);
    const engine::BigInteger coins = Profile().GetCoinValue();
    DailyBonusPanel* panel = Show<DailyBonusPanel>();
    ads->VideoLoaded();
    panel->OnGetBtn();
    Watch(false);
    // One second is well past the 0.2 s delay, so a notice wrongly queued by the unwatched video
    // would be up by now.
    Run(1.0f);
    EXPECT_TRUE(Shown("DailyBonusPanel"));
    EXPECT_FALSE(Shown("FragmentCoinMoneyPanel"));
    panel->OnNothankBtn();
    EXPECT_FALSE(Shown("DailyBonusPanel"));
    EXPECT_FALSE(Shown("FragmentCoinMoneyPanel"));
    EXPECT_EQ(Profile().GetCoinValue(), coins);
}

}  // namespace
