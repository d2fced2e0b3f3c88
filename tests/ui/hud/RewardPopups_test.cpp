/*
 * Drives the reward pop-ups as a player would and checks what they pay, what they leave alone and
 * when they close. A test starts a run, opens a form through the form manager with Show, then
 * calls the form's button handlers directly. The ads fixture stands between a tap and its reward:
 * VideoLoaded makes a video available and Watch ends the one that was asked for. Run advances time
 * for the delayed buttons and the scaling. Results are read back from the shared DataMgr, the game
 * object and PlayerPrefs, so loops that repeat a scenario must reset that state themselves.
 */
#include <gtest/gtest.h>

#include "ads/AdFixture.h"
#include "core/ConstantConfiguration.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "data/DataMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/UIMyPrize.h"
#include "playfield/TouchMgr.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/EvaluatePanel.h"
#include "ui/hud/FeverSettlementPanel.h"
#include "ui/hud/FragmentCoinMoneyPanel.h"
#include "ui/hud/GetBulletPanel.h"
#include "ui/hud/ReleaseSkillPanel.h"
#include "ui/hud/RewardBoxPanel.h"
#include "ui/hud/RewardLevelGetBulletPanel.h"

using CC = ConstantConfiguration;
using engine::PlayerPrefs;

namespace {

/// The game with the ads on, a started run and the reward pop-ups shown through the form
/// manager as the game shows them.
class RewardPopupsTest : public adstest::AdFixture {
  protected:
    // T::kTypeName is the key for both opening and lookup. The result is null if the form is not
    // loaded or has another type, so callers that may meet this assert on it first.
    template <class T>
    T* Show() {
        UIManger::GetInstance()->ShowUIForms(T::kTypeName);
        return dynamic_cast<T*>(UIManger::GetInstance()->GetLoadedForm(T::kTypeName));
    }
    // A form that was never loaded counts as not shown, and so does one whose parent is inactive,
    // because the whole hierarchy is asked.
    static bool Shown(const char* form) {
        const BaseUIForms* f = UIManger::GetInstance()->GetLoadedForm(form);
        return f && f->gameObject()->activeInHierarchy();
    }
    // A wrong path gives "<missing>", so the comparison fails with a readable text instead of
    // dereferencing null. The node itself must carry a Text.
    static std::string TextOf(BaseUIForms* form, const char* path) {
        engine::GameObject* go = form->gameObject()->Find(path);
        return go ? go->GetComponent<engine::Text>()->text : "<missing>";
    }
    // Reads the node's own flag, not its parents', so a button can be tested apart from the form's
    // visibility. A missing node counts as inactive.
    static bool ActiveAt(BaseUIForms* form, const char* path) {
        engine::GameObject* go = form->gameObject()->Find(path);
        return go && go->activeSelf();
    }
    DataMgr* data() { return DataMgr::GetInstance(); }
    // Money is changed by difference: going from 0.5 to 0.2 passes -0.3.
    void SetMoney(float m) { data()->AlterUserMoneyValue(m - data()->GetMoneyValue()); }
    /// Plays the rewarded video the pop-up asked for, watched to the end or not.
    void Watch(bool watched) {
        // A fatal assertion leaves just this helper; the calling test runs on after it.
        ASSERT_FALSE(ads->videoShows.empty()) << "no video was shown";
        ads->PlayVideo(watched);
    }
};

TEST_F(RewardPopupsTest, TheBulletOfferSellsForItsPriceAndACentLessTipsAndChangesNothing) {
    struct Case {
        float money;
        bool buys;
    };
    // The first row has exactly the price and must end at 0; the second is one cent short and must
    // keep its 0.49.
    const Case cases[] = {{0.5f, true}, {0.49f, false}, {0.0f, false}};
    Start();  // ball_add_count 50, ball_dollar_num 0.5
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        // Empties the stock so that a purchase reads as 50. By the third round the count is
        // already 0 and is still expected to be 0 afterwards, so taking more than there is must
        // stop at zero.
        data()->AlterUserBulletCount(-50);
        SetMoney(c.money);
        // Drops the tip of the round before, since the whole list is compared below.
        tips.clear();
        GetBulletPanel* offer = Show<GetBulletPanel>();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(TextOf(offer, "Bg/Des"), "+50");
        EXPECT_EQ(TextOf(offer, "Bg/BuyBtn/BuyValue"), "0.5");
        offer->OnBuyBtn();
        EXPECT_EQ(data()->GetBulletCount(), c.buys ? 50 : 0);
        EXPECT_FLOAT_EQ(data()->GetMoneyValue(), c.buys ? 0.0f : c.money);
        EXPECT_EQ(Shown("GetBulletPanel"), !c.buys);
        EXPECT_EQ(tips, c.buys ? std::vector<std::string>{}
                               : std::vector<std::string>{"Not enough dollars! "});
        // A refused offer is still open here; declining it lets the next round open it anew.
        if (Shown("GetBulletPanel")) offer->OnNoThankBtn();
    }
}

TEST_F(RewardPopupsTest, AnOfferStaysOpenWithNothingGrantedUntilItsVideoIsWatched) {
    Start();
    data()->AlterUserBulletCount(-50);
    GetBulletPanel* offer = Show<GetBulletPanel>();
    offer->OnVideoBtn();  // no video loaded yet: the tip, nothing else
    EXPECT_EQ(tips, std::vector<std::string>{ADManager::kNoAdsTip});
    EXPECT_TRUE(Shown("GetBulletPanel"));
    ads->VideoLoaded();
    offer->OnVideoBtn();
    // The video is broken off early, which must neither pay nor close the offer.
    Watch(false);
    ads->VideoLoaded();
    offer->OnVideoBtn();
    // This time the video itself fails. The checks below therefore cover three fruitless taps:
    // nothing loaded, broken off and failed.
    ads->VideoPlayFailed();
    EXPECT_EQ(data()->GetBulletCount(), 0);
    EXPECT_TRUE(Shown("GetBulletPanel"));
    ads->VideoLoaded();
    offer->OnVideoBtn();
    Watch(true);
    // Exactly 50, so the earlier attempts left no reward waiting to be added to this one.
    EXPECT_EQ(data()->GetBulletCount(), 50);
    EXPECT_FALSE(Shown("GetBulletPanel"));
}

TEST_F(RewardPopupsTest, DecliningTheSkillOfferKeepsTheSkillChargedAndCountsTheDecline) {
    Start();
    game->IsCanReleaseSkill = true;
    // A non-zero charge makes the two outcomes distinguishable: declining must leave 10, buying
    // must bring it to 0.
    data()->AlterUserLastReleaseSkillThrowBulletCount(10);
    ReleaseSkillPanel* offer = Show<ReleaseSkillPanel>();
    EXPECT_EQ(TextOf(offer, "Content/BuyBtn/BuyValue"), "0.2");
    offer->OnNothanksBtn();
    EXPECT_FALSE(Shown("ReleaseSkillPanel"));
    EXPECT_TRUE(game->IsCanReleaseSkill);
    EXPECT_EQ(data()->GetLastReleaseSkillThrowBulletCount(), 10);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), 1);

    // Exactly the price shown on the button, so a purchase leaves nothing.
    SetMoney(0.2f);
    offer = Show<ReleaseSkillPanel>();
    offer->OnBuyBtn();
    // Buying spends the charge: the permission to release falls as the release itself begins.
    EXPECT_FALSE(game->IsCanReleaseSkill);
    EXPECT_TRUE(game->ReleaseSkilling);
    EXPECT_EQ(data()->GetLastReleaseSkillThrowBulletCount(), 0) << "the charge starts again";
    EXPECT_FLOAT_EQ(data()->GetMoneyValue(), 0.0f);
}

TEST_F(RewardPopupsTest, JumpingFromTheRewardLevelOfferLoadsTheNextLevelAtOnce) {
    Start();
    game->StartPlay();
    game->LoadCurrentGameLevel(true);
    ASSERT_TRUE(game->IsRewardLevel);
    // Kept as an address to compare with after the jump and never dereferenced, because the level
    // may be gone by then.
    const LevelBase* rewardLevel = game->CurrentLevel.get();
    RewardLevelGetBulletPanel* offer = Show<RewardLevelGetBulletPanel>();
    NewAdReports();
    offer->OnJumpBtn();
    EXPECT_FALSE(Shown("RewardLevelGetBulletPanel"));
    EXPECT_FALSE(game->IsRewardLevel);
    EXPECT_NE(game->CurrentLevel.get(), nullptr);
    EXPECT_NE(game->CurrentLevel.get(), rewardLevel) << "the next level is loaded";
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), 1);
    bool jumpReported = false;
    // Looks through all reports for the pair, so other reports before or after it do not matter.
    for (const auto& r : Reports()) jumpReported |= r == adstest::Report{"1008", "jump"};
    EXPECT_TRUE(jumpReported);
}

TEST_F(RewardPopupsTest, TheRewardLevelOfferGivesOneShotAfterItsVideo) {
    Start();
    game->LoadCurrentGameLevel(true);
    // Starts from zero so that the single shot granted reads as 1.
    game->RewardLevelBulletCount = 0;
    ads->VideoLoaded();
    Show<RewardLevelGetBulletPanel>()->OnVideoBtn();
    // The tap alone grants nothing; the shot comes when the video has been watched.
    EXPECT_EQ(game->RewardLevelBulletCount, 0);
    Watch(true);
    EXPECT_EQ(game->RewardLevelBulletCount, 1);
    EXPECT_FALSE(Shown("RewardLevelGetBulletPanel"));
}

// In these rows a "0" anywhere in the switch pays on the tap, and the close button appears if
// there is a "1" or no "0" at all. So "01" does both, while "2" pays after the video and offers
// the way out.
TEST_F(RewardPopupsTest, TheFeverSettlementFollowsNtSwitch) {
    struct Case {
        const char* nt;
        bool paysOnTap;
        bool closeButtonAfter3s;
    };
    // With neither "0" nor "1" the video is still needed, so the way out appears too.
    const Case cases[] = {
        {"0", true, false}, {"1", false, true}, {"01", true, true}, {"2", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nt);
        // Lets go of the last round's game before Start sets up one with this row's switch.
        game = nullptr;
        Start([&c](nlohmann::ordered_json& config) { config["nt_switch"] = c.nt; });
        ads->VideoLoaded();
        game->FeverCollectCoinValue = 120;
        game->FeverCollectMoneyValue = 0.456f;
        // Balances are taken after Start and compared by difference, so the starting amounts do
        // not matter.
        const float money = data()->GetMoneyValue();
        const engine::BigInteger coins = data()->GetCoinValue();
        FeverSettlementPanel* panel = Show<FeverSettlementPanel>();
        EXPECT_EQ(TextOf(panel, "Content/Money/MoneyValue"), "0.46");
        EXPECT_EQ(TextOf(panel, "Content/Coin/CoinValue"), "120");
        // 2.9 s and then 0.2 s more bracket the 3 s delay: hidden at 2.9, decided at 3.1.
        Run(2.9f);
        EXPECT_FALSE(ActiveAt(panel, "Content/CloseBtn"));
        Run(0.2f);
        EXPECT_EQ(ActiveAt(panel, "Content/CloseBtn"), c.closeButtonAfter3s);
        panel->OnDoubleBtn();
        // A new fever before the video ends must not change what the tap settled.
        game->FeverCollectCoinValue = 0;
        game->FeverCollectMoneyValue = 0.0f;
        // Coins show the moment of payment: already 120 more for a row that pays on the tap,
        // unchanged for one that waits for the video.
        EXPECT_EQ(data()->GetCoinValue() == coins + 120, c.paysOnTap);
        // A video is watched in the rows already paid on the tap too, and it must not pay a second
        // time: the coins end at +120, not +240.
        Watch(true);
        EXPECT_FLOAT_EQ(data()->GetMoneyValue(), money + 0.46f) << "rounded to cents";
        EXPECT_EQ(data()->GetCoinValue(), coins + 120);
        EXPECT_FALSE(Shown("FeverSettlementPanel"));
    }
}

TEST_F(RewardPopupsTest, TheRewardBoxIgnoresTapsWhileScalingInAndPaysOnlyOnce) {
    // With "0" the double button pays on the tap, so the reward arrives although no video is
    // loaded.
    Start([](nlohmann::ordered_json& config) { config["nt_switch"] = "0"; });
    game->LoadCurrentGameLevel(true);
    const float money = data()->GetMoneyValue();
    const engine::BigInteger coins = data()->GetCoinValue();
    RewardBoxPanel* box = Show<RewardBoxPanel>();
    box->OnDoubleBtn();
    box->OnGetBtn();
    EXPECT_FALSE(box->Settled()) << "taps during the 0.3 s scale-in only sound";
    // Just past the 0.3 s scale-in, after which taps count.
    Run(0.35f);
    ASSERT_TRUE(box->AniIsFinish);
    // The first tap settles the box. The second would pay twice and the get tap would raise the
    // counter if either were let through.
    box->OnDoubleBtn();
    box->OnDoubleBtn();
    box->OnGetBtn();
    // The box may hold money or coins, so the expected sum is taken from its own type and text
    // instead of a fixed number.
    if (box->RewardType == ObstacleType::MoneyObstacle) {
        EXPECT_FLOAT_EQ(data()->GetMoneyValue(), money + std::stof(box->RewardValue));
    } else {
        EXPECT_EQ(data()->GetCoinValue(), coins + *engine::BigInteger::TryParse(box->RewardValue));
    }
    EXPECT_EQ(ads->videoShows.size(), 0u) << "no video loaded: the tip only";
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), 0) << "the get tap was ignored";
    // Leaves time for the box to close after the settling tap.
    Run(0.3f);
    EXPECT_FALSE(Shown("RewardBoxPanel"));
}

TEST_F(RewardPopupsTest, TheRewardBoxsGetButtonPaysNothingAndEndsTheRewardLevel) {
    Start();  // nt_switch "1": the get button after 3 s
    game->LoadCurrentGameLevel(true);
    const float money = data()->GetMoneyValue();
    const engine::BigInteger coins = data()->GetCoinValue();
    RewardBoxPanel* box = Show<RewardBoxPanel>();
    // 2.5 s and then 0.6 s more give 3.1 s, so the button is looked for on both sides of its 3 s
    // delay.
    Run(2.5f);
    EXPECT_FALSE(ActiveAt(box, "Content/GetBtn"));
    Run(0.6f);
    EXPECT_TRUE(ActiveAt(box, "Content/GetBtn"));
    // Loads a normal level behind the open box; closing the box afterwards must not bring the
    // reward level back.
    game->LoadCurrentGameLevel(false);  // the next level came while the box was up
    box->OnGetBtn();
    Run(0.3f);
    EXPECT_FALSE(Shown("RewardBoxPanel"));
    EXPECT_FLOAT_EQ(data()->GetMoneyValue(), money);
    EXPECT_EQ(data()->GetCoinValue(), coins);
    EXPECT_FALSE(game->IsRewardLevel);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), 1);
}

TEST_F(RewardPopupsTest, TheRewardBoxEndKeepsTheRewardLevelThatAlreadyLoaded) {
    Start();
    game->LoadCurrentGameLevel(true);
    RewardBoxPanel* box = Show<RewardBoxPanel>();
    // Past 3 s, when the get button is out.
    Run(3.1f);
    game->LoadCurrentGameLevel(true);  // reward_level_limit 1: a reward level again
    box->OnGetBtn();
    Run(0.3f);
    EXPECT_TRUE(game->IsRewardLevel) << "the new reward level charges no bullets";
}

TEST_F(RewardPopupsTest, TheRatingPromptComesOnceAfterTheFirstBoxAndNeverForReviewers) {
    // Two setups that differ in one config value: "pie" lets the prompt appear, "apple" suppresses
    // it.
    for (const char* pie : {"pie", "apple"}) {
        SCOPED_TRACE(pie);
        // Both flags outlive a round. Left set, they would make the second setup start as if its
        // first box had already been opened.
        PlayerPrefs::SetInt(CC::FirstRewardBox, 0);
        PlayerPrefs::SetInt(CC::LocalPopEvaluatePanel, 0);
        game = nullptr;
        Start([pie](nlohmann::ordered_json& config) { config["apple_pie"] = pie; });
        const bool prompts = std::string(pie) != "apple";
        // The second box in the same run must bring no prompt, which tells "once" from "after each
        // box".
        for (int box = 0; box < 2; ++box) {
            RewardBoxPanel* panel = Show<RewardBoxPanel>();
            Run(3.2f);
            panel->OnGetBtn();
            // Covers the closing of the box and the opening of the prompt that follows it.
            Run(0.5f);
            EXPECT_EQ(Shown("EvaluatePanel"), prompts && box == 0) << "box " << box;
            if (Shown("EvaluatePanel")) {
                // Tapping the last star closes the prompt, so that the second box starts with none
                // on screen. The form was just seen as shown, so the lookup finds it.
                dynamic_cast<EvaluatePanel*>(
                    UIManger::GetInstance()->GetLoadedForm("EvaluatePanel"))
                    ->ActionByBtnClick(4);
                Run(0.4f);
            }
            // The first box is recorded even when the prompt is suppressed.
            EXPECT_EQ(PlayerPrefs::GetInt(CC::FirstRewardBox), 1);
        }
        EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalPopEvaluatePanel), prompts ? 1 : 0);
    }
}

TEST_F(RewardPopupsTest, StarsLightUpToTheTappedOneAndOpenTheMailOrTheStorePage) {
    struct Case {
        int index;
        const char* url;
    };
    // Indexes count from zero: 2 is the third star and leads to the mail, 3 is the fourth and
    // leads to the store page.
    const Case cases[] = {{2, "mailto:feedback@tumble.example?subject=Tumble"},
                          {3, "market://details?id=com.tumble.game"}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        urls->urls.clear();
        EvaluatePanel* panel = Show<EvaluatePanel>();
        engine::GameObject* stars = panel->gameObject()->Find("Content/Star");
        // Greys all five first, so a yellow star can only come from this round's tap.
        for (int i = 0; i < 5; ++i)
            stars->child(i)->GetComponent<engine::Image>()->sprite = "UI/StarGrey";
        panel->ActionByBtnClick(c.index);
        panel->ActionByBtnClick(0);  // a second tap within 0.3 s
        // Exactly one entry, so the second tap opened nothing.
        EXPECT_EQ(urls->urls, std::vector<std::string>{c.url});
        // For index 2, stars 0 to 2 are yellow and 3 and 4 stay grey; the later tap on star 0 must
        // not redraw the row.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(stars->child(i)->GetComponent<engine::Image>()->sprite,
                      i <= c.index ? panel->YellowStar : "UI/StarGrey")
                << "star " << i + 1;
        Run(0.35f);
        EXPECT_FALSE(Shown("EvaluatePanel"));
    }
}

TEST_F(RewardPopupsTest, NotNowClosesTheRatingPromptWithoutOpeningAnythingButNotAfterAStar) {
    Start();
    EvaluatePanel* panel = Show<EvaluatePanel>();
    engine::GameObject* close = panel->gameObject()->Find("Content/CloseBtn");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->activeInHierarchy());
    panel->OnCloseBtn();
    EXPECT_FALSE(Shown("EvaluatePanel"));
    EXPECT_TRUE(urls->urls.empty());
    EXPECT_TRUE(TouchMgr::GetInstance()->CanTouch) << "shooting is free again";
    // After a star the prompt closes by itself; "Not now" then changes nothing.
    panel = Show<EvaluatePanel>();
    panel->ActionByBtnClick(4);
    panel->OnCloseBtn();
    // The prompt is still up because the star's own 0.3 s closing is running and "Not now" did not
    // cut it short.
    EXPECT_TRUE(Shown("EvaluatePanel"));
    Run(0.35f);
    EXPECT_FALSE(Shown("EvaluatePanel"));
    EXPECT_EQ(urls->urls.size(), 1u);
}

TEST_F(RewardPopupsTest, TheRewardNoticePaysItsCodeAndTheFragmentDrawnWhenItOpened) {
    Start();
    // Shows the panel first and then sends the message that fills it. The message lives until the
    // lambda returns, so the panel must take what it needs from the pointer during Send.
    auto open = [this](const char* code, const char* amount) {
        FragmentCoinMoneyPanel* panel = Show<FragmentCoinMoneyPanel>();
        const MessageData message{std::string(code), std::string(amount)};
        MessageCenterLogic::GetInstance()->Send(CC::OpenFragmentCoinMoneyPanel, &message);
        return panel;
    };
    const engine::BigInteger coins = data()->GetCoinValue();
    FragmentCoinMoneyPanel* panel = open("2", "12345");
    // The text is shortened to thousands with one decimal, but the payment below uses the full
    // 12345.
    EXPECT_EQ(TextOf(panel, "Content/Des"), "12.3K");
    panel->OnGetBtn();
    EXPECT_EQ(data()->GetCoinValue(), coins + 12345);
    EXPECT_FALSE(Shown("FragmentCoinMoneyPanel"));

    const float money = data()->GetMoneyValue();
    // Code "0" pays money, as "2" pays coins and "1" a fragment.
    open("0", "0.35")->OnGetBtn();
    EXPECT_FLOAT_EQ(data()->GetMoneyValue(), money + 0.35f);

    panel = open("1", "0");
    // A copy of the draw made at opening, to compare with what is paid later.
    const FragmentItemInfo drawn = panel->Fragment;
    // A random draw must have been resolved to a concrete type, or there would be no prize entry
    // to look up.
    ASSERT_NE(drawn.type, FragmentReward::RandomType);
    float before = 0.0f;
    for (const auto& p : data()->GetFragmentPrize())
        if (p && p->FragmentType == drawn.type) before = p->CurrentFragmentCount;
    // Five further draws would change the result if the panel drew again on the tap instead of
    // keeping its own.
    for (int i = 0; i < 5; ++i) ServerConfigCalc::getFragmentItemInfo();  // later draws
    panel->OnGetBtn();
    float after = 0.0f;
    for (const auto& p : data()->GetFragmentPrize())
        if (p && p->FragmentType == drawn.type) after = p->CurrentFragmentCount;
    // The entry of the drawn type grows by the drawn count; the "0" sent as the amount plays no
    // part.
    EXPECT_FLOAT_EQ(after, before + drawn.count);
}

}  // namespace
