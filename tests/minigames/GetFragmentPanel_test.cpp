// The fragment pop-up from each of its openers, the prize widgets it moves, and the puzzle
// note a widget's tap opens.
#include "minigames/GetFragmentPanel.h"

#include <gtest/gtest.h>

#include "core/ConstantConfiguration.h"
#include "minigames/ExchangeFragmentPanel.h"
#include "minigames/PrizeFormsFixture.h"

using CC = ConstantConfiguration;

namespace {

// Tests differ mainly in how the pop-up is opened: source 0 is the board, 1 the game's random
// reward, 2 the scratch card. The source decides on the video, the icon flight and whether
// shooting is blocked.
class GetFragmentPanelTest : public prizestest::PrizeFormsFixture {
  protected:
    /// Opens the pop-up as an opener does: the form, the source setter (0: none), the record.
    /// Source 1 is the game's own random reward, which draws its record.
    GetFragmentPanel* Open(int source, FragmentReward kind, float count) {
        // `kind` and `count` are ignored on this path because the game draws the record; the tests
        // read it back from the panel's RewardInfo.
        if (source == 1) {
            game->OpenRadomRewardPanel();
            return dynamic_cast<GetFragmentPanel*>(
                UIManger::GetInstance()->GetLoadedForm(GetFragmentPanel::kTypeName));
        }
        GetFragmentPanel* panel = Show<GetFragmentPanel>();
        // Without this call the panel keeps source 0 and the board's rules.
        if (source == 2) panel->SetGuaGuaSource();
        FragmentItemInfo info;
        info.type = kind;
        info.count = count;
        // The record reaches the panel by message and not by a call, so the form has to be shown
        // first in order to receive it.
        Send(CC::OpenGetFragmentPanel, MessageData(info));
        return panel;
    }
    /// The random reward of the configuration always draws a fragment.
    static void OnlyFragmentsFromTheRandomReward(nlohmann::ordered_json& config) {
        // Slots and scratch cards get weight 0 and fragments 1, so the draw has one possible
        // result and the tests need no fixed seed.
        config["init"]["reward_weight"] = {{"slot", "0"}, {"scratch", "0"}, {"fragment", "1"}};
    }
};

TEST_F(GetFragmentPanelTest, FromTheBoardTheGetButtonReportsTheKindAndGrantsWithoutAVideo) {
    Start();
    GetFragmentPanel* panel = Open(0, FragmentReward::IPhone, 2.5f);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(panel, "Des"), "iPhone 12 Pro *2.5");
    EXPECT_EQ(SpriteOf(panel, "Show/Reward"), "UIPhoneFragment/IPhone_1");
    EXPECT_FALSE(ActiveAt(panel, "GetBtn/BtnIcon")) << "no video goes with this grant";
    // Today's total is read before the grant, because the check below is on the increase of 2.5.
    const float today = ServerConfigCalc::GetFragmentCountToday();
    panel->OnGetBtn();
    EXPECT_FALSE(Shown("GetFragmentPanel"));
    EXPECT_FLOAT_EQ(Prize(FragmentReward::IPhone).CurrentFragmentCount, 2.5f);
    EXPECT_EQ(TextOf(&Prize(FragmentReward::IPhone), "Slider/Value"), "2.5/100")
        << "the widget redraws itself";
    EXPECT_FLOAT_EQ(ServerConfigCalc::GetFragmentCountToday(), today + 2.5f);
    // A grant from the board asks for no video at all, in line with the missing icon on its
    // button.
    EXPECT_EQ(VideosAsked("19"), 0);
    EXPECT_TRUE(Reported("1011", "IPhone"));
}

TEST_F(GetFragmentPanelTest, ARandomTypeRecordClosesThePopUpWithNothingChanged) {
    Start();
    const float today = ServerConfigCalc::GetFragmentCountToday();
    // RandomType names no prize. Its count of 1 must reach neither a prize nor today's total, but
    // the button still has to close the form.
    GetFragmentPanel* panel = Open(0, FragmentReward::RandomType, 1.0f);
    panel->OnGetBtn();
    EXPECT_FALSE(Shown("GetFragmentPanel"));
    for (const auto& prize : Profile().GetFragmentPrize())
        EXPECT_FLOAT_EQ(prize->CurrentFragmentCount, 0.0f);
    EXPECT_FLOAT_EQ(ServerConfigCalc::GetFragmentCountToday(), today);
}

TEST_F(GetFragmentPanelTest, TheRandomRewardAndTheScratchCardFollowNtSwitchAndOnlyTheFirstFlies) {
    // `paysOnTap` says whether the fragments are there before the video ends, and `blocksShooting`
    // whether the form enters the game's pop-up list.
    struct Case {
        int source;
        const char* nt;
        bool paysOnTap;
        bool closeButtonAfter3s;
        bool blocksShooting;
    };
    // nt_switch "1" pays after the video and offers a close button; "0" pays at the tap and offers
    // none. Blocking depends on the source alone, not on the switch.
    const Case cases[] = {
        {1, "1", false, true, true},
        {1, "0", true, false, true},
        {2, "1", false, true, false},
        {2, "0", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.source << " nt_switch " << c.nt);
        // The last case's game is let go before Start sets up the next one. The store is kept, so
        // prize counts carry over from case to case.
        game = nullptr;
        Start([&c](nlohmann::ordered_json& config) {
            config["nt_switch"] = c.nt;
            OnlyFragmentsFromTheRandomReward(config);
        });
        ads->VideoLoaded();
        // The flights are compared as a whole list below, so those of the previous case must go
        // first.
        effects.iconFlights.clear();
        GetFragmentPanel* panel = Open(c.source, FragmentReward::IPad, 1.0f);
        // For source 1 the drawn record may differ from the IPad asked for, so the checks use the
        // panel's own record.
        const FragmentItemInfo record = panel->RewardInfo;
        ASSERT_NE(record.type, FragmentReward::RandomType);
        const float before = Prize(record.type).CurrentFragmentCount;  // the store stays
        EXPECT_TRUE(ActiveAt(panel, "GetBtn/BtnIcon"));
        EXPECT_EQ(game->PopUIiList.size() == 1, c.blocksShooting);
        // 2.9 s and then 0.2 s more bracket the 3 s after which the close button may appear.
        Run(2.9f);
        EXPECT_FALSE(ActiveAt(panel, "CloseBtn"));
        Run(0.2f);
        EXPECT_EQ(ActiveAt(panel, "CloseBtn"), c.closeButtonAfter3s);

        panel->OnGetBtn();
        EXPECT_EQ(VideosAsked("19"), 1);
        // Checked between the tap and the end of the video, the only moment at which the two
        // switch values differ in what has been paid.
        EXPECT_EQ(Prize(record.type).CurrentFragmentCount == before + record.count, c.paysOnTap);
        // With "1" this end of the video brings the payment; with "0" it must add nothing to what
        // the tap paid.
        Watch(true);
        EXPECT_FLOAT_EQ(Prize(record.type).CurrentFragmentCount, before + record.count)
            << "paid once";
        EXPECT_FALSE(Shown("GetFragmentPanel"));
        EXPECT_EQ(effects.iconFlights, c.source == 1 ? std::vector<int>{2} : std::vector<int>{});
        EXPECT_TRUE(game->PopUIiList.empty());
    }
}

TEST_F(GetFragmentPanelTest, ClosingWithoutTheVideoGrantsNothingAndCountsADecline) {
    Start([](nlohmann::ordered_json& config) { OnlyFragmentsFromTheRandomReward(config); });
    GetFragmentPanel* panel = Open(1, FragmentReward::IPad, 1.0f);
    // Just past the 3 s, when the close button is there for the player to press.
    Run(3.1f);
    panel->OnCloseBtn();
    EXPECT_FALSE(Shown("GetFragmentPanel"));
    for (const auto& prize : Profile().GetFragmentPrize())
        EXPECT_FLOAT_EQ(prize->CurrentFragmentCount, 0.0f);
    EXPECT_TRUE(effects.iconFlights.empty());
    // The decline is counted in the store under count_n, and the first one leaves it at 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CC::count_n), 1);
    EXPECT_EQ(panel->source, 0) << "the next opener that sets nothing gets the board's rules";
}

TEST_F(GetFragmentPanelTest, TheLightTurnsOneDegreeAFrameWhileTheRecordShows) {
    Start();
    GetFragmentPanel* panel = Open(0, FragmentReward::Mac, 1.0f);
    engine::GameObject* light = panel->gameObject()->Find("Show/Light3");
    const float before = light->transform().localEulerAngles().z;
    // The turn goes by frames and not by seconds, so ten ticks make 10 degrees whatever their
    // length.
    for (int i = 0; i < 10; ++i) scene->Tick(1.0f / 60.0f);
    float turned = before - light->transform().localEulerAngles().z;
    // The angle falls and may wrap below zero: from 5 to 355 the difference is -350, and adding
    // 360 gives the true 10.
    if (turned < 0.0f) turned += 360.0f;
    EXPECT_NEAR(turned, 10.0f, 0.01f);
}

TEST_F(GetFragmentPanelTest, AWidgetsTapOpensThePuzzleNoteWithItsTargetAndName) {
    Start();
    UIMyPrize& phone = Prize(FragmentReward::EarPhone);
    // The tap goes through the widget itself, which has to pass its own target, name and picture
    // on to the note.
    phone.OnRewardIconBtn();
    auto* note = dynamic_cast<ExchangeFragmentPanel*>(
        UIManger::GetInstance()->GetLoadedForm(ExchangeFragmentPanel::kTypeName));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(Shown("ExchangeFragmentPanel"));
    EXPECT_EQ(TextOf(note, "Content/Des2"),
              "Collect 100 Puzzles Cloud Exchange Beats Powerbeats Pro");
    EXPECT_EQ(SpriteOf(note, "Content/Reward"), "UIPhoneFragment/EarPhone_1");
    // The note only informs: its button closes it, and the prize's count stays at 0.
    note->OnOkBtn();
    EXPECT_FALSE(Shown("ExchangeFragmentPanel"));
    EXPECT_FLOAT_EQ(phone.CurrentFragmentCount, 0.0f) << "nothing is exchanged";
}

}  // namespace
