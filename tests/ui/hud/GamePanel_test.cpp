/*
 * Plays the game through its real HUD and checks what the player would see and be paid: labels,
 * icons, balances, pop-ups and requested forms. Each test calls StartPlay first, because that
 * fills the hud, fx and data pointers the checks use. Events then enter as messages, as button
 * handlers called directly or as values set by hand, and Run moves game time on in steps of 0.05
 * s. Clocks are checked shortly before and after they are due, so a frame's rounding does not
 * decide a result.
 */
#include "ui/hud/GamePanel.h"

#include <gtest/gtest.h>

#include "core/ConstantConfiguration.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/FragmentCoinMoneyPanel.h"
#include "ui/hud/HudFixture.h"

namespace coretest {
namespace {

using CC = ConstantConfiguration;

// Adds nothing to the fixture; it gives the suite its name and serves as the base of the
// parameterised level-end tests.
class GamePanelTest : public HudFixture {};

// ---- bullets ----

TEST_F(GamePanelTest, FiftyBulletsHideTheCountdownAndNothingIsAdded) {
    StartPlay();
    EXPECT_EQ(data->GetBulletCount(), 50);
    EXPECT_FALSE(hud->IsRefillShown());
    // Longer than the 121 s one refill takes, so a countdown that ran on behind the hidden label
    // would show up as an extra bullet or a refill count.
    Run(130.0f);
    EXPECT_EQ(data->GetBulletCount(), 50);
    EXPECT_EQ(hud->BulletsRefilled, 0);
}

TEST_F(GamePanelTest, FortyNineBulletsGetOneAfterAHundredAndTwentyOneSecondsOfPlay) {
    StartPlay();
    SetBullets(49);
    EXPECT_TRUE(hud->IsRefillShown());
    EXPECT_EQ(Label("BulletCount"), "X 49");
    // Two ticks bring the countdown from 120 to 118; the extra 0.02 s keeps the check off the edge
    // of the second tick.
    Run(2.02f);
    EXPECT_EQ(Label("AutoFillBulletValue"), "Next in：118");
    Run(118.0f);  // 120 s: the countdown shows 0
    EXPECT_EQ(data->GetBulletCount(), 49);
    EXPECT_EQ(Label("AutoFillBulletValue"), "Next in：0");
    // The refill comes on the tick after the one that shows 0: 120 ticks count down and the 121st
    // adds the bullet and sets the countdown back to 120.
    Run(1.0f);
    EXPECT_EQ(data->GetBulletCount(), 50);
    EXPECT_EQ(Label("AutoFillBulletValue"), "Next in：120");
    EXPECT_EQ(Label("BulletCount"), "X 50");
    EXPECT_FALSE(hud->IsRefillShown());  // full again
    EXPECT_EQ(hud->BulletsRefilled, 1);
}

// ---- counters ----

TEST_F(GamePanelTest, CountersShowTheBalancesInTheirFormats) {
    StartPlay();
    const std::pair<float, const char*> money[] = {{3.0f, "3"}, {0.5f, "0.500"}, {0.25f, "0.25"}};
    for (const auto& [dollars, text] : money) {
        // AlterUserMoneyValue takes a change, not a new total, so the difference from the present
        // balance is passed to land on the wanted amount.
        data->AlterUserMoneyValue(dollars - data->GetMoneyValue());
        EXPECT_EQ(fx->MoneyValue->text, text) << dollars;
    }
    data->AlterUserCoinValue(engine::BigInteger(12500) - data->GetCoinValue());
    EXPECT_EQ(fx->CoinValue->text, "12.5K");
    // slot_limit 5: a full stock of spins reads Max.
    data->SetTurnTableCount(4);
    EXPECT_EQ(Label("TurnTable/TurnTableCount"), "Max");
    data->SetTurnTableCount(-1);
    EXPECT_EQ(Label("TurnTable/TurnTableCount"), "4");
    data->SetGuaGuaCount(10);
    EXPECT_EQ(Label("BonusBtn/BonusCount"), "Max");
}

// ---- level ends ----

struct LimitCase {
    // Text rather than a number, because it is written into the configuration as a string.
    const char* limit;
    // Its length also sets how many level ends the test plays.
    std::vector<bool> rewardAfter;  // whether each of the level ends loads a reward level
};

class RewardLevelLimitTest : public GamePanelTest,
                             public ::testing::WithParamInterface<LimitCase> {};

// PassLevelCount starts at 1 and grows by one with each level end. With a limit of 5, the ends
// expected to load a reward level are the fourth and the ninth, where the count reaches 5 and 10;
// with a limit of 1 each end qualifies.
TEST_P(RewardLevelLimitTest, TheLevelEndChoosesARewardLevelEveryLimitPasses) {
    auto config = FixtureConfig();
    config["init"]["reward_level_limit"] = GetParam().limit;
    StartPlay(config);
    std::vector<bool> seen;
    for (std::size_t i = 0; i < GetParam().rewardAfter.size(); ++i) {
        MessageCenterLogic::GetInstance()->Send(CC::GameOver);
        // Read straight after Send, with no frame in between: the choice has to be made while the
        // message is being handled.
        seen.push_back(game->IsRewardLevel);
        // Without this reset, one reward level would make the following entries read true as well.
        game->IsRewardLevel = false;  // the reward box paid out
        Run(0.1f);
    }
    EXPECT_EQ(seen, GetParam().rewardAfter);
    EXPECT_EQ(hud->PassLevelCount, 1 + static_cast<int>(seen.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Limits, RewardLevelLimitTest,
    ::testing::Values(LimitCase{"1", {true, true, true}},
                      // The first reward level follows the fourth level end, then every fifth.
                      LimitCase{"5",
                                {false, false, false, true, false, false, false, false, true}}));

TEST_F(GamePanelTest, ALevelEndedInFeverNeitherCountsNorLoadsARewardLevel) {
    auto config = FixtureConfig();
    // With this limit a normal level end always loads a reward level, so a false flag below can
    // only come from the fever.
    config["init"]["reward_level_limit"] = "1";
    StartPlay(config);
    MessageCenterLogic::GetInstance()->Send(CC::StartFeverMode);
    Run(0.1f);
    // Fatal on purpose: if fever had not begun, the level end below would be an ordinary one and
    // the test would check the wrong case.
    ASSERT_TRUE(game->IsStartFever);
    MessageCenterLogic::GetInstance()->Send(CC::GameOver);
    EXPECT_FALSE(game->IsRewardLevel);
    // Still the starting value of 1, so the end in fever was not added.
    EXPECT_EQ(hud->PassLevelCount, 1);
}

// ---- fever ----

TEST_F(GamePanelTest, FeverRunsItsTimeShowsInfiniteBulletsAndEndsInTheNormalColour) {
    StartPlay();  // fever_time 10
    // Kept before fever starts, since the flashing changes the colour of the slider's content and
    // the end must bring back exactly this one.
    const glm::vec4 normal = hud->OrgColor;
    MessageCenterLogic::GetInstance()->Send(CC::StartFeverMode);
    Run(0.5f);
    EXPECT_TRUE(game->IsStartFever);
    EXPECT_EQ(Label("BulletCount"), "∞");
    EXPECT_TRUE(Shown("ExpSlider/SliderText"));
    EXPECT_FALSE(hud->IsRefillShown());
    bool flashed = false;
    // Steps a single frame at a time so that a short red phase is not missed. The bound of 400
    // frames is 20 s, twice the fever time, and stops the loop if fever never ends.
    for (int i = 0; i < 400 && game->IsStartFever; ++i) {
        Run(0.05f);
        flashed =
            flashed ||
            hud->gameObject()->Find("ExpSlider/Content")->GetComponent<engine::Image>()->color ==
                hud->RedColor;
    }
    EXPECT_TRUE(flashed);
    EXPECT_FALSE(game->IsStartFever);
    EXPECT_EQ(hud->gameObject()->Find("ExpSlider/Content")->GetComponent<engine::Image>()->color,
              normal);
    EXPECT_EQ(Label("BulletCount"), "X 50");
    EXPECT_FALSE(Shown("ExpSlider/SliderText"));
    EXPECT_EQ(Requested("FeverSettlementPanel"), 0);  // nothing collected: no settlement
}

TEST_F(GamePanelTest, FeverEndingWithSomethingCollectedAsksForTheSettlementOnce) {
    StartPlay();
    MessageCenterLogic::GetInstance()->Send(CC::StartFeverMode);
    Run(0.5f);
    // Set while fever is already running. A non-zero amount is what separates this case from the
    // test above, where no settlement is requested.
    game->FeverCollectCoinValue = 25;
    // Outlasts what is left of the 10 s fever by more than two seconds, long enough for a repeated
    // request to push the count past 1.
    Run(12.0f);
    EXPECT_FALSE(game->IsStartFever);
    EXPECT_EQ(Requested("FeverSettlementPanel"), 1);
}

// ---- the store window and the bird ----

TEST_F(GamePanelTest, TheStoreOpensOnItsClockShowsItsButtonAndClosesAgain) {
    StartPlay();  // store_time_n 60, store_limit_time 300, store_time_m 600
    EXPECT_FALSE(Shown("SpecialStoreBtn"));
    // Half a second short of the 60 s opening time; the next step ends half a second past it.
    Run(59.5f);
    EXPECT_FALSE(Shown("SpecialStoreBtn"));
    Run(1.0f);
    EXPECT_TRUE(Shown("SpecialStoreBtn"));
    // The window's 300 s as hours, minutes and seconds. Ten seconds later 290 s are left, which
    // reads 00:04:50.
    EXPECT_EQ(Label("SpecialStoreBtn/SpecialValue"), "00:05:00");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CC::LastEchangeState), 1);
    EXPECT_EQ(hud->StoreWindowsOpened, 1);
    Run(10.0f);
    EXPECT_EQ(Label("SpecialStoreBtn/SpecialValue"), "00:04:50");
    // A return from the background lowered the target below the running count: it closes at
    // the next tick rather than never.
    data->CloseExchangeTimer = 5.0f;
    Run(1.0f);
    EXPECT_FALSE(Shown("SpecialStoreBtn"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CC::LastEchangeState), 0);
    // The wait for the next window is store_time_m, not the 60 s that applied to the first one.
    EXPECT_EQ(data->OpenExchangeTimer, 600.0f);
}

// Two windows are played. In the first the shop is the top pop-up and closes with the window; in
// the second another pop-up covers it, so its closing is put off until that one has gone.
TEST_F(GamePanelTest, TheWindowsEndClosesTheOpenShopButOnlyFromTheTopOfThePopUps) {
    StartPlay();
    UIManger* ui = UIManger::GetInstance();
    auto open = [ui](const char* form) {
        ui->ShowUIForms(form);
        return ui->GetLoadedForm(form);
    };
    auto stackSize = [ui] { return ui->GetCurrentFormStack().size(); };
    Run(60.5f);
    ASSERT_TRUE(Shown("SpecialStoreBtn"));
    ui->CloseOrReturnUIForms("FirstGetMoneyPanel");  // the new player's gift, put away
    // The stack must start empty, because the sizes checked later count just the forms this test
    // opens.
    ASSERT_EQ(stackSize(), 0u);
    // A pop-up of the shop's show mode stands for the shop form the store button opens.
    BaseUIForms* shop = open("GetBulletPanel");
    // The HUD closes whatever form this pointer names. It is set by hand since the form was opened
    // here and not by the store button.
    hud->CurrentExchangeShopPanel = shop;
    data->CloseExchangeTimer = 1.0f;  // the window ends at the next tick
    Run(1.0f);
    EXPECT_FALSE(Shown("SpecialStoreBtn"));
    EXPECT_FALSE(shop->gameObject()->activeInHierarchy()) << "the open shop closes";
    EXPECT_EQ(stackSize(), 0u);

    // The next window ends while a purchase's result is over the shop: the result stays, and
    // the shop goes once it is on top again.
    data->OpenExchangeTimer = 1.0f;
    Run(1.0f);
    ASSERT_TRUE(Shown("SpecialStoreBtn"));
    shop = open("GetBulletPanel");
    hud->CurrentExchangeShopPanel = shop;
    BaseUIForms* result = open("EvaluatePanel");
    data->CloseExchangeTimer = 1.0f;
    Run(1.0f);
    EXPECT_FALSE(Shown("SpecialStoreBtn"));
    EXPECT_TRUE(result->gameObject()->activeInHierarchy());
    EXPECT_TRUE(shop->gameObject()->activeInHierarchy());
    // Shop below, result on top: neither was taken off the stack when the window ended.
    EXPECT_EQ(stackSize(), 2u);
    ui->CloseOrReturnUIForms("EvaluatePanel");
    // The HUD has to remember the postponed closing by itself: the window is already over and
    // nothing here asks for the shop to close.
    Run(0.1f);
    EXPECT_FALSE(shop->gameObject()->activeInHierarchy());
    EXPECT_EQ(stackSize(), 0u);
}

TEST_F(GamePanelTest, TheBirdFliesOnItsClockAndATapPaysOneRewardNotice) {
    StartPlay();  // fly_time_n 30, fly_time_m 300
    Run(29.5f);
    EXPECT_EQ(hud->BirdsSeen, 0);
    Run(1.0f);
    ASSERT_EQ(hud->BirdsSeen, 1);
    ASSERT_NE(hud->BirdButton(), nullptr);
    // The first bird comes after fly_time_n; from then on the interval is fly_time_m.
    EXPECT_EQ(data->CurrentApearFlyBirdTime, 300.0f);
    const float x0 = hud->gameObject()
                         ->Find("NiaoImage")
                         ->GetComponent<engine::RectTransform>()
                         ->anchoredPosition.x;
    Run(5.0f);
    const float x1 = hud->gameObject()
                         ->Find("NiaoImage")
                         ->GetComponent<engine::RectTransform>()
                         ->anchoredPosition.x;
    EXPECT_NE(x0, x1);
    hud->OnNiaoBtn();
    // Both taps happen before another frame runs, so they meet the same unpaid bird.
    hud->OnNiaoBtn();  // a second tap before it is paid pays nothing more
    Run(0.5f);
    EXPECT_EQ(hud->BirdsPaid, 1);
    EXPECT_EQ(Requested("FragmentCoinMoneyPanel"), 1);
    // A paid bird leaves no button behind, so there is nothing left to tap.
    EXPECT_EQ(hud->BirdButton(), nullptr);
}

/// The bird drawing only `kind` ("dollar" or "gold"): tapped, its notice shows that reward,
/// and collecting it pays it once the icons arrive.
class BirdNoticeTest : public HudFixture {
  protected:
    void Pays(const std::string& kind);
};

// A failed ASSERT returns from this helper only, not from the calling test. That is enough because
// each caller does nothing after the call.
void BirdNoticeTest::Pays(const std::string& kind) {
    nlohmann::ordered_json config = FixtureConfig();
    // With a single entry in the weights the draw has one possible result, which makes the
    // reward's kind certain while its amount stays random.
    config["init"]["fly_reward_weight"] = {{kind, "1"}};
    StartPlay(config);
    UIManger* ui = UIManger::GetInstance();
    ui->CloseOrReturnUIForms("FirstGetMoneyPanel");  // the new player's gift, put away
    Run(30.5f);
    ASSERT_NE(hud->BirdButton(), nullptr);
    // Both balances are noted before the tap, since the other currency must come out unchanged.
    const float money = data->GetMoneyValue();
    const engine::BigInteger coins = data->GetCoinValue();
    hud->OnNiaoBtn();
    Run(0.5f);
    auto* notice =
        dynamic_cast<FragmentCoinMoneyPanel*>(ui->GetLoadedForm("FragmentCoinMoneyPanel"));
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(notice->gameObject()->activeInHierarchy());
    const bool isMoney = kind == "dollar";
    // The notice's type is 0 for money and 2 for coins.
    EXPECT_EQ(notice->type, isMoney ? 0 : 2);
    if (isMoney) {
        EXPECT_GE(notice->MoneyValue, 0.01f);  // fly_dollar "1,5" cents at this balance
        EXPECT_LE(notice->MoneyValue, 0.05f);
    } else {
        EXPECT_GE(notice->CoinValue, 10);  // fly_gold "10,100"
        EXPECT_LE(notice->CoinValue, 100);
    }
    notice->OnGetBtn();
    Run(2.5f);  // the icons' flight
    // The closed notice stays loaded, so the amount it drew can still be read from it after the
    // flight.
    EXPECT_FLOAT_EQ(data->GetMoneyValue(), money + (isMoney ? notice->MoneyValue : 0.0f));
    EXPECT_EQ(data->GetCoinValue(), isMoney ? coins : coins + notice->CoinValue);
}

TEST_F(BirdNoticeTest, TheMoneyNoticeShowsTheDrawnAmountAndCollectingItPaysIt) {
    Pays("dollar");
}

TEST_F(BirdNoticeTest, TheCoinNoticeShowsTheDrawnAmountAndCollectingItPaysIt) {
    Pays("gold");
}

TEST_F(GamePanelTest, AnUnpaidBirdCrossesInFortySecondsAndPausesHiddenInFever) {
    StartPlay();
    // The bird is due at 30 s, so it has been crossing for about a second when fever interrupts
    // it.
    Run(31.0f);
    ASSERT_TRUE(hud->IsAppearFlyBird);
    MessageCenterLogic::GetInstance()->Send(CC::StartFeverMode);
    Run(0.1f);
    engine::GameObject* bird = hud->gameObject()->Find("NiaoImage");
    EXPECT_FALSE(bird->activeSelf());
    const float paused = bird->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    Run(5.0f);
    // Exact equality is intended: a paused bird is not moved at all during these five seconds.
    EXPECT_EQ(bird->GetComponent<engine::RectTransform>()->anchoredPosition.x, paused);
    // 0.1 + 5 + 8 = 13.1 s since the message, so the 10 s fever is over and the bird has flown on
    // for about three seconds.
    Run(8.0f);  // fever over
    EXPECT_TRUE(bird->activeSelf());
    // Together with the flight time before and after the fever this passes forty seconds, so the
    // bird must have left unpaid.
    Run(40.0f);
    EXPECT_FALSE(hud->IsAppearFlyBird);
    EXPECT_EQ(hud->BirdsPaid, 0);
}

TEST_F(GamePanelTest, FeverBeforeTheFirstBirdLeavesTheBirdAlone) {
    StartPlay();
    MessageCenterLogic::GetInstance()->Send(CC::StartFeverMode);
    // Fever begins and ends well before the first bird is due at 30 s, so its end has no hidden
    // bird to bring back and must not start one.
    Run(12.0f);
    EXPECT_FALSE(game->IsStartFever);
    EXPECT_FALSE(hud->IsAppearFlyBird);
    EXPECT_EQ(hud->BirdButton(), nullptr);
}

// ---- buttons ----

TEST_F(GamePanelTest, SideButtonsWaitInFeverAndTheStoreButtonDoesNot) {
    StartPlay();
    MessageCenterLogic::GetInstance()->Send(CC::StartFeverMode);
    Run(0.1f);
    hud->OnTurnTableBtn();
    hud->OnBonusBtn();
    hud->OnRedeemBtn();
    hud->OnPhoneFragmentBtn();
    hud->OnSpecialStoreBtn();
    // Counts cannot be negative, so a sum of 0 means that none of the four forms was requested.
    EXPECT_EQ(Requested("TurnTablePanel") + Requested("ScratchPanel") + Requested("RedeemPanel") +
                  Requested("WinBigPrizesPanel"),
              0);
    EXPECT_EQ(Requested("ExchangeShopPanel"), 1);
    // Once fever has ended the same button asks for its form, which shows that the earlier tap was
    // held back by the fever alone.
    Run(12.0f);
    hud->OnTurnTableBtn();
    EXPECT_EQ(Requested("TurnTablePanel"), 1);
}

TEST_F(GamePanelTest, TheFirstSkillUseIsFreeAndLaterOnesOpenTheOffer) {
    StartPlay();  // a new player's skill starts charged
    ASSERT_TRUE(game->IsCanReleaseSkill);
    hud->OnSkillBtn();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CC::LocalFirstReleaseSkill), 1);
    EXPECT_TRUE(game->ReleaseSkilling);
    EXPECT_EQ(data->GetLastReleaseSkillThrowBulletCount(), 0);
    EXPECT_EQ(Label("SkillBtn/SkillBulletCount"), "0/10");
    EXPECT_EQ(Requested("ReleaseSkillPanel"), 0);
    // Puts the skill back to finished and charged by hand, in place of waiting and firing the ten
    // bullets a charge needs. The stored first-use flag is then what makes this tap ask for the
    // offer.
    game->ReleaseSkilling = false;
    game->IsCanReleaseSkill = true;
    hud->OnSkillBtn();
    EXPECT_EQ(Requested("ReleaseSkillPanel"), 1);
}

TEST_F(GamePanelTest, APrizePictureFollowsTheNextEveryOneAndAHalfSeconds) {
    StartPlay();
    auto* icon =
        hud->gameObject()->Find("PhoneFragmentBtn/FragmentIcon")->GetComponent<engine::Image>();
    // The extra 0.1 s keeps each check just after a change: the changes at 1.5 s and 3.0 s are
    // read at 1.6 s and 3.1 s.
    Run(1.6f);
    EXPECT_EQ(icon->sprite, "UIPhoneFragment/IPhone_1");
    Run(1.5f);
    EXPECT_EQ(icon->sprite, "UIPhoneFragment/IPad_1");
    // Seven more changes make nine in all, at 13.6 s. With eight pictures the ninth change shows
    // the first one again.
    Run(1.5f * 7);
    EXPECT_EQ(icon->sprite, "UIPhoneFragment/IPhone_1");  // after the eighth, the first again
}

}  // namespace
}  // namespace coretest
