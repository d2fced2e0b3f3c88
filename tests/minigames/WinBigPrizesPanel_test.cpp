// The big prizes board: the strip of prize widgets, the bubbles and their bursts.
#include "minigames/WinBigPrizesPanel.h"

#include <gtest/gtest.h>

#include "core/ConstantConfiguration.h"
#include "minigames/GetFragmentPanel.h"
#include "minigames/PrizeFormsFixture.h"
#include "minigames/UIBubbleReward.h"

using CC = ConstantConfiguration;

namespace {

class WinBigPrizesPanelTest : public prizestest::PrizeFormsFixture {
  protected:
    engine::GameObject* Strip(WinBigPrizesPanel* board) {
        return board->gameObject()->Find("Bg/Top/TopScroll/Viewport/Content");
    }
    // Bubbles without a record are hidden, so the first entry of the list need not be one that can
    // be tapped. Returns null when none is showing.
    UIBubbleReward* FirstShownBubble(WinBigPrizesPanel* board) {
        for (const auto& bubble : board->UIBubbleRewardList)
            if (bubble && bubble->gameObject()->activeSelf()) return bubble.get();
        return nullptr;
    }
    /// Taps a bubble and watches its video; the burst then runs.
    void PopBubble(UIBubbleReward* bubble) {
        // The ad has to be loaded before the tap, because the tap asks for the video straight
        // away.
        ads->VideoLoaded();
        bubble->OnVideoViewBtn();
        Watch(true);
    }
};

TEST_F(WinBigPrizesPanelTest, TheStripTakesTheEightWidgetsOnceAndRefreshesThemAfterwards) {
    Start();
    WinBigPrizesPanel* board = Show<WinBigPrizesPanel>();
    ASSERT_NE(board, nullptr);
    engine::GameObject* strip = Strip(board);
    ASSERT_EQ(strip->childCount(), 8);
    // The strip holds the profile's own widgets, not copies: its first child is the very object
    // the profile hands out for IPhone.
    EXPECT_EQ(strip->child(0)->GetComponent<UIMyPrize>(), &Prize(FragmentReward::IPhone));
    EXPECT_EQ(game->PopUIiList.size(), 1u);
    board->OnBackBtn();
    // The grant is made while the board is closed, so the label can be right only if showing the
    // board again refreshes the widgets already in the strip.
    Profile().SetSingleFragmentPrize(&Prize(FragmentReward::IPad), 3.0f);
    board = Show<WinBigPrizesPanel>();
    EXPECT_EQ(strip->childCount(), 8) << "moved in only the first time";
    EXPECT_EQ(TextOf(&Prize(FragmentReward::IPad), "Slider/Value"), "3/100");
}

TEST_F(WinBigPrizesPanelTest, ABubblesVideoBurstsItAndOpensTheFragmentPopUpForItsRecord) {
    Start();
    WinBigPrizesPanel* board = Show<WinBigPrizesPanel>();
    UIBubbleReward* bubble = FirstShownBubble(board);
    ASSERT_NE(bubble, nullptr);
    // A copy, not a reference: the bubble may take a new record after its burst, while the checks
    // below need the one that was tapped.
    const FragmentItemInfo record = bubble->RewardInfo;
    EXPECT_EQ(TextOf(bubble, "Value"), "X" + engine::FormatGeneral(record.count));
    EXPECT_EQ(bubble->gameObject()->GetComponent<engine::Image>()->sprite,
              std::string("UIPhoneFragment/") + FragmentRewardName(record.type) + "_1");
    PopBubble(bubble);
    EXPECT_EQ(VideosAsked("20"), 1);
    EXPECT_TRUE(board->BubbleIsPlaying);
    EXPECT_FALSE(bubble->gameObject()->activeSelf()) << "the burst shows in its place";

    // A second bubble tapped during the burst is ignored; so is Back.
    UIBubbleReward* other = board->UIBubbleRewardList.back().get();
    ads->VideoLoaded();
    // The ad is loaded again first, so the refusal comes from the running burst and not from a
    // lack of video. The count for "20" staying at 1 shows that no second request went out.
    other->OnVideoViewBtn();
    EXPECT_EQ(VideosAsked("20"), 1);
    // Back is refused while BubbleIsPlaying is set, which keeps the board open until the burst has
    // led into the fragment pop-up.
    board->OnBackBtn();
    EXPECT_TRUE(Shown("WinBigPrizesPanel"));

    Run(1.0f);  // the burst's six frames
    EXPECT_FALSE(board->BubbleIsPlaying);
    ASSERT_TRUE(Shown("GetFragmentPanel"));
    auto* popup = dynamic_cast<GetFragmentPanel*>(
        UIManger::GetInstance()->GetLoadedForm(GetFragmentPanel::kTypeName));
    EXPECT_EQ(popup->RewardInfo.type, record.type);
    EXPECT_EQ(popup->source, 0);
    // The fragments are credited when the pop-up is accepted. The prize started at 0, so its count
    // afterwards equals the record's count.
    popup->OnGetBtn();
    EXPECT_FLOAT_EQ(Prize(record.type).CurrentFragmentCount, record.count);
    EXPECT_TRUE(Reported(CC::EventFragmentsGranted, FragmentRewardName(record.type)));
    EXPECT_TRUE(Shown("WinBigPrizesPanel"));
}

TEST_F(WinBigPrizesPanelTest, WhileTodaysFragmentsAreUsedUpABubbleRefusesWithTheNotice) {
    Start();
    WinBigPrizesPanel* board = Show<WinBigPrizesPanel>();
    UIBubbleReward* bubble = FirstShownBubble(board);
    ASSERT_NE(bubble, nullptr);
    // Reaching the limit is enough to refuse: 10 of 10 used leaves nothing for today. The tap must
    // then stop before the video, or the player would watch one that cannot pay.
    ServerConfigCalc::SetTodayFragmentCount(10.0f);  // fragment_oneday_limit
    ads->VideoLoaded();
    bubble->OnVideoViewBtn();
    // The notice ends in a full-width exclamation mark, so the same text with an ASCII one would
    // not match.
    EXPECT_EQ(tips, std::vector<std::string>{"Today's times have run out！"});
    EXPECT_EQ(VideosAsked("20"), 0);
    EXPECT_FALSE(board->BubbleIsPlaying);
}

TEST_F(WinBigPrizesPanelTest, ABubbleWithNoPrizeToTakeItsRecordHidesUntilOneCan) {
    Start();
    // Sets each prize to its own target, so no prize can take another fragment and no record can
    // be dealt to a bubble.
    for (const auto& prize : Profile().GetFragmentPrize())
        prize->CurrentFragmentCount = static_cast<float>(prize->CurrentFragmentMax);
    WinBigPrizesPanel* board = Show<WinBigPrizesPanel>();
    for (const auto& bubble : board->UIBubbleRewardList) {
        EXPECT_TRUE(bubble->WaitsForARecord());
        EXPECT_FALSE(bubble->gameObject()->activeSelf()) << "no video for nothing";
    }
    // Mac is now the only prize with room, so each waiting bubble must pick it. The board stays
    // open throughout, which shows that hidden bubbles keep looking for a record and need no
    // reopening.
    Prize(FragmentReward::Mac).CurrentFragmentCount = 0.0f;
    Run(1.0f);
    for (const auto& bubble : board->UIBubbleRewardList) {
        EXPECT_EQ(bubble->RewardInfo.type, FragmentReward::Mac);
        EXPECT_TRUE(bubble->gameObject()->activeSelf());
    }
}

// BubbleIsPlaying blocks further taps while a burst runs. If the board closes before the burst can
// finish, the flag would stay set and every later bubble would be dead, so opening the board has
// to clear it.
TEST_F(WinBigPrizesPanelTest, ABurstCutShortByTheBoardsClosingLeavesNoBubbleStuck) {
    Start();
    WinBigPrizesPanel* board = Show<WinBigPrizesPanel>();
    PopBubble(FirstShownBubble(board));
    ASSERT_TRUE(board->BubbleIsPlaying);
    // Closes through the game because the board's own Back does nothing during a burst.
    game->CloseForm("WinBigPrizesPanel");  // closed from elsewhere during the burst
    board = Show<WinBigPrizesPanel>();
    EXPECT_FALSE(board->BubbleIsPlaying);
    // The first bubble already asked for one video, so the check compares against this count and
    // not against zero.
    const int before = VideosAsked("20");
    PopBubble(FirstShownBubble(board));
    EXPECT_EQ(VideosAsked("20"), before + 1) << "later bubbles still answer";
}

}  // namespace
