/*
 * Plays the wheel through its real panels: a tap spends a spin, the dial turns to the drawn
 * sector, the result pop-up opens and its buttons pay or decline. Most cases configure a wheel
 * with one drawable sector, so the random draw has a known outcome. Time moves only when a test
 * runs it, and the waits are chosen to fall just before or after a step of the sequence. Begin has
 * to come first, then the spin count, then the opening of the wheel.
 */
#include "minigames/TurnTable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/ConstantConfiguration.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "core/MiniGamePlayer.h"
#include "core/RunStats.h"
#include "engine/time/Random.h"
#include "engine/ui/Image.h"
#include "minigames/GetRandRewardObPanel.h"
#include "minigames/MiniGamesFixture.h"
#include "minigames/TurnTableEndPanel.h"
#include "minigames/TurnTablePanel.h"
#include "minigames/ViewVideoPanel.h"

namespace {

using Json = nlohmann::ordered_json;

/// A wheel whose only drawable sector is `sector`, holding {type, num}; the other seven hold
/// coins of weight 0.
std::function<void(Json&)> OnlySector(int sector, const char* type, const char* num,
                                      const char* weight = "1", const char* threshold = "100000") {
    // Captures by value because the edit runs later, inside Begin, when the arguments of
    // OnlySector are gone. The pointers stay valid because the callers pass string literals.
    return [=](Json& c) {
        Json list = Json::array();
        for (int i = 0; i < 8; ++i)
            list.push_back(i == sector ? Json{{"type", type}, {"num", num}, {"weight", weight}}
                                       : Json{{"type", "gold"}, {"num", "1"}, {"weight", "0"}});
        // A pair that starts with a string is read by nlohmann as key and value, so this replaces
        // the whole table with a single threshold. Its high default keeps the list in force for
        // ordinary test balances.
        c["init"]["slot_reward_list"] = {{threshold, list}};
    };
}

class TurnTableTest : public minigametest::MiniGamesFixture {
  protected:
    TurnTablePanel* OpenWheel() {
        UIManger::GetInstance()->ShowUIForms("TurnTablePanel");
        return Form<TurnTablePanel>();
    }
    /// Spins and waits for the result pop-up (3 s of turning, 1 s to the result, its 0.3 s
    /// opening).
    TurnTableEndPanel* SpinToResult(TurnTablePanel* wheel) {
        wheel->OnViewVideoBtn();
        // 3 + 1 + 0.3 = 4.3 s, so 4.5 s leaves the pop-up fully open and its buttons answering.
        Run(4.5f);
        return Shown("TurnTableEndPanel") ? Form<TurnTableEndPanel>() : nullptr;
    }
    // fmod keeps the sign of its first argument, so adding 360 and reducing again brings negative
    // angles into 0 to 360 as well.
    static float Mod360(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }
};

TEST_F(TurnTableTest, ASpinTurnsTenTurnsAndTheSectorsAngleThenTheResultOpensASecondLater) {
    Begin(OnlySector(3, "gold", "500"));
    SetSpins(2);
    TurnTablePanel* wheel = OpenWheel();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(TextAt(wheel->gameObject(), "BG/TurnTableCount"), "2");
    EXPECT_EQ(TextAt(wheel->gameObject(), "BG/turntable/Sector3/Value"), "500");
    wheel->OnViewVideoBtn();
    // The spin is spent at the tap, not when the dial stops.
    EXPECT_EQ(data()->GetTurnTableCount(), 1);
    EXPECT_EQ(TextAt(wheel->gameObject(), "BG/TurnTableCount"), "1");
    EXPECT_TRUE(wheel->IsClickGo);
    wheel->OnViewVideoBtn();  // a second tap during the spin does nothing
    EXPECT_EQ(data()->GetTurnTableCount(), 1);
    Run(1.5f);
    wheel->OnNothanksBtn();
    EXPECT_TRUE(Shown("TurnTablePanel")) << "no close while the wheel turns";
    // 1.5 + 1.6 = 3.1 s since the tap: the turning is over, but the result is not due until 4 s.
    Run(1.6f);
    TurnTable* dial = wheel->LuckyTurnTable.get();
    EXPECT_TRUE(dial->_isPause);
    EXPECT_FLOAT_EQ(dial->lastAngle, 3735.0f);
    EXPECT_NEAR(Mod360(dial->Angle()), 135.0f, 0.01f);
    // IsClickGo outlasts the turning and drops only once the result is open. If it dropped when
    // the dial stops, a close or a second spin could slip in before the prize is shown.
    EXPECT_EQ(Count(EventIds(), "1009"), 1);
    // In the second before the result neither a close nor a new spin gets in.
    EXPECT_TRUE(wheel->IsClickGo);
    wheel->OnNothanksBtn();
    wheel->OnViewVideoBtn();
    EXPECT_EQ(data()->GetTurnTableCount(), 1);
    EXPECT_FALSE(Shown("TurnTableEndPanel"));
    Run(1.0f);
    ASSERT_TRUE(Shown("TurnTableEndPanel"));
    EXPECT_FALSE(wheel->IsClickGo);
    TurnTableEndPanel* end = Form<TurnTableEndPanel>();
    EXPECT_EQ(end->CurRewardType, "gold");
    EXPECT_EQ(end->CurRewardValue, "500");
    EXPECT_EQ(RunStats::GetInstance()->spins, 1);
}

// The first spin leaves the dial at 3735 degrees. Starting again sets both the angle and lastAngle
// to 0, so sector 5 ends at 3600 + 5 * 45 = 3825 and not at a sum of both spins.
TEST_F(TurnTableTest, TheNextSpinSnapsTheDialBackFirst) {
    Begin(OnlySector(3, "gold", "500"));
    TurnTable* dial = OpenWheel()->LuckyTurnTable.get();
    int stopped = -1;
    dial->StartTurnTable(3, [&stopped](int res) { stopped = res; });
    Run(3.1f);
    EXPECT_EQ(stopped, 3);
    // A spin may be started without a callback; the dial still turns and stops.
    dial->StartTurnTable(5, nullptr);
    EXPECT_FLOAT_EQ(dial->Angle(), 0.0f);
    EXPECT_FLOAT_EQ(dial->lastAngle, 0.0f);
    Run(3.1f);
    EXPECT_FLOAT_EQ(dial->lastAngle, 3825.0f);
}

TEST_F(TurnTableTest, EachPrizeIsShownAndPaidByItsType) {
    struct Case {
        const char* type;
        const char* num;
        const char* shown;  ///< on the result
        int balls;
        int coins;
        float money;
    };
    // The wheel shows the configured number as it stands, while the result formats it by type:
    // dollar 50 becomes 0.5 and gold 2000 becomes 2.0K.
    const Case cases[] = {{"ball", "30", "30", 30, 0, 0.0f},
                          {"dollar", "50", "0.5", 0, 0, 0.5f},
                          {"gold", "2000", "2.0K", 0, 2000, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        game = nullptr;
        Begin(OnlySector(5, c.type, c.num));
        SetSpins(1);
        TurnTablePanel* wheel = OpenWheel();
        EXPECT_EQ(TextAt(wheel->gameObject(), "BG/turntable/Sector5/Value"), c.num);
        data()->AlterUserBulletCount(-40);  // room below the cap of 50
        // The balances are noted after the bullets were lowered and before the spin, so the later
        // checks measure only what the claim pays.
        const int slotEvents = Count(EventIds(), "1006:slot");
        const int bullets = data()->GetBulletCount();
        const engine::BigInteger coins = data()->GetCoinValue();
        const float money = data()->GetMoneyValue();
        TurnTableEndPanel* end = SpinToResult(wheel);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(TextAt(end->gameObject(), "Content/RewardValue"), c.shown);
        end->OnDoubleBtn();  // nt_switch "1": the video first
        EXPECT_EQ(data()->GetBulletCount(), bullets);
        Watch(true);
        EXPECT_FALSE(Shown("TurnTableEndPanel"));
        // Balls are checked before any time runs, since they are credited as soon as the video
        // ends. Coins and money arrive with their flight, so they are checked only after the wait.
        EXPECT_EQ(data()->GetBulletCount(), bullets + c.balls) << "balls at once";
        Run(2.0f);  // coins and money land
        EXPECT_EQ(data()->GetCoinValue(), coins + c.coins);
        EXPECT_FLOAT_EQ(data()->GetMoneyValue(), money + c.money);
        EXPECT_EQ(Count(EventIds(), "1006:slot"), slotEvents + 1);
    }
}

TEST_F(TurnTableTest, WithoutTheVideoSwitchTheClaimPaysAtOnceAndAVideoFollows) {
    // Combines two edits: OnlySector returns a function, which is applied to the configuration
    // here before the switch is changed.
    Begin([](Json& c) {
        OnlySector(1, "gold", "300")(c);
        c["nt_switch"] = "0";
    });
    SetSpins(1);
    TurnTableEndPanel* end = SpinToResult(OpenWheel());
    ASSERT_NE(end, nullptr);
    // With the switch on, the way out would be visible by now, three seconds after the result
    // began to open.
    Run(3.5f);
    EXPECT_FALSE(ActiveAt(end->gameObject(), "Content/GetBtn")) << "no way out without the switch";
    const engine::BigInteger coins = data()->GetCoinValue();
    end->OnDoubleBtn();
    EXPECT_FALSE(Shown("TurnTableEndPanel"));
    EXPECT_EQ(ads->videoShows.size(), 1u) << "the video comes after the claim";
    Watch(false);  // closed early: the prize stays paid
    Run(2.0f);
    EXPECT_EQ(data()->GetCoinValue(), coins + 300);
    EXPECT_EQ(RunStats::GetInstance()->videos["13"].requested, 1);
}

TEST_F(TurnTableTest, TheResultsButtonsWaitForItsOpeningAndTheWayOutComesAfterThreeSeconds) {
    Begin(OnlySector(0, "gold", "100"));
    SetSpins(1);
    TurnTablePanel* wheel = OpenWheel();
    wheel->OnViewVideoBtn();
    // The result starts to open at 4.0 s and needs 0.3 s, so at 4.05 s it is shown but must ignore
    // both buttons. An early tap could otherwise claim or decline a prize the player has not seen
    // yet.
    Run(4.05f);  // the result is opening
    TurnTableEndPanel* end = Form<TurnTableEndPanel>();
    ASSERT_TRUE(Shown("TurnTableEndPanel"));
    end->OnDoubleBtn();
    end->OnGetBtn();
    EXPECT_TRUE(ads->videoShows.empty());
    EXPECT_TRUE(Shown("TurnTableEndPanel"));
    // This reaches 6.55 s and the next wait 7.15 s, with the button appearing in between. The
    // three seconds therefore count from the start of the opening (4.0 + 3 = 7.0); counted from
    // its end they would run to 7.3.
    Run(2.5f);
    EXPECT_FALSE(ActiveAt(end->gameObject(), "Content/GetBtn"));
    Run(0.6f);
    EXPECT_TRUE(ActiveAt(end->gameObject(), "Content/GetBtn"));
    const engine::BigInteger coins = data()->GetCoinValue();
    end->OnGetBtn();
    Run(2.0f);
    EXPECT_FALSE(Shown("TurnTableEndPanel"));
    EXPECT_EQ(data()->GetCoinValue(), coins) << "the way out pays nothing";
    EXPECT_EQ(RunStats::GetInstance()->declines, 1);
}

TEST_F(TurnTableTest, TheBuiltInPlayerWhoTurnsDownTheOfferOfOneMoreSpinLeavesTheWheel) {
    Begin();
    SetSpins(0);
    OpenWheel();
    MiniGamePlayer player;
    engine::Random random(3);
    // The loop is bounded to 20 s at 60 frames a second, so a player stuck at the wheel fails the
    // test instead of hanging it.
    for (int i = 0; i < 60 * 20 && Shown("TurnTablePanel"); ++i) {
        player.Step(*script, random, 0.0f);
        Frames(1);
    }
    EXPECT_FALSE(Shown("TurnTablePanel")) << "still at the wheel after 20 s";
    // A count of one rules out a player who declines, taps the wheel again and meets the same
    // offer over and over before leaving.
    EXPECT_EQ(RunStats::GetInstance()->declines, 1) << "the offer was turned down once";
    EXPECT_TRUE(ads->videoShows.empty());
}

TEST_F(TurnTableTest, WithNoSpinTheOfferGrantsOneAndTheWheelSpinsItByItself) {
    Begin(OnlySector(2, "ball", "20"));
    SetSpins(0);
    TurnTablePanel* wheel = OpenWheel();
    // With no spins left the tap opens the offer instead of turning the dial, so IsClickGo stays
    // false and the wheel is not locked behind the pop-up.
    wheel->OnViewVideoBtn();
    EXPECT_FALSE(wheel->IsClickGo);
    ASSERT_TRUE(Shown("ViewVideoPanel"));
    ViewVideoPanel* offer = Form<ViewVideoPanel>();
    EXPECT_EQ(offer->source, 0);
    offer->OnGetBtn();
    ASSERT_EQ(ads->videoShows.size(), 1u);
    Watch(true);
    EXPECT_EQ(tips, std::vector<std::string>{"Get a turntable!"});
    EXPECT_EQ(RunStats::GetInstance()->videos["17"].requested, 1);
    EXPECT_FALSE(Shown("ViewVideoPanel"));
    EXPECT_EQ(data()->GetTurnTableCount(), 0) << "0 -> 1 -> 0: the granted spin is spent";
    EXPECT_TRUE(wheel->IsClickGo);
    EXPECT_FALSE(wheel->LuckyTurnTable->_isPause) << "spinning without another tap";
    // Declined, only the offer closes.
    Run(4.5f);
    // The result of the granted spin has to be claimed, video included, before the wheel takes
    // another tap. The count is 0 again by then, so that tap brings the offer back.
    Form<TurnTableEndPanel>()->OnDoubleBtn();
    Watch(true);
    wheel->OnViewVideoBtn();
    ASSERT_TRUE(Shown("ViewVideoPanel"));
    Form<ViewVideoPanel>()->OnNoThanksBtn();
    EXPECT_FALSE(Shown("ViewVideoPanel"));
    EXPECT_TRUE(Shown("TurnTablePanel"));
}

TEST_F(TurnTableTest, AWheelWithNothingToDrawKeepsTheSpinAndLetsThePlayerOut) {
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
        float money;
    };
    // Both wheels have entries but no weight above 0. In the second, the threshold of 1000000000
    // keeps the list in force for a balance of 1e6, so the negative dollar factor alone makes it
    // undrawable.
    const Case cases[] = {
        {"every weight 0", OnlySector(0, "gold", "1", "0"), 0.0f},
        // Above the money factor's last threshold "dollar" weights turn negative.
        {"dollar weights negative", OnlySector(0, "dollar", "50", "1", "1000000000"), 1e6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game = nullptr;
        Begin(c.edit);
        data()->AlterUserMoneyValue(c.money);
        SetSpins(1);
        TurnTablePanel* wheel = OpenWheel();
        wheel->OnViewVideoBtn();
        // The draw has to be checked before the spin is spent and the wheel is locked. Otherwise
        // the player would lose a spin and could not close a panel whose dial never turns.
        EXPECT_EQ(data()->GetTurnTableCount(), 1);
        EXPECT_FALSE(wheel->IsClickGo);
        EXPECT_TRUE(wheel->LuckyTurnTable->_isPause);
        wheel->OnNothanksBtn();
        EXPECT_FALSE(Shown("TurnTablePanel"));
    }
}

TEST_F(TurnTableTest, TheRandomRewardPopUpLeadsIntoItsGameOrFliesItsIconHome) {
    struct Case {
        int kind;
        const char* game;
    };
    const Case cases[] = {{0, "TurnTablePanel"}, {1, "ScratchPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        game = nullptr;
        // The recorded flights are cleared for each case, so the final comparison sees only the
        // icon of this kind.
        effects.iconFlights.clear();
        Begin();
        SetCards(1);
        SetSpins(1);
        auto open = [&c] {
            UIManger::GetInstance()->ShowUIForms("GetRandRewardObPanel");
            const MessageData data(c.kind);
            // The pop-up is shown first and learns its kind from this message. The data is a local
            // of the lambda, so a receiver must not keep the pointer after Send returns.
            MessageCenterLogic::GetInstance()->Send(ConstantConfiguration::OpenRandRewardObPanel,
                                                    &data);
            return Form<GetRandRewardObPanel>();
        };
        GetRandRewardObPanel* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->RewardIcon->sprite, c.kind == 0 ? "UI/TurnTable" : "UI/Scratch");
        popup->OnGoBtn();
        EXPECT_FALSE(Shown("GetRandRewardObPanel"));
        // The pop-up closes at once, but its game opens only between 0.2 and 0.4 s later.
        Run(0.2f);
        EXPECT_FALSE(Shown(c.game));
        Run(0.2f);
        EXPECT_TRUE(Shown(c.game));
        UIManger::GetInstance()->CloseOrReturnUIForms(c.game);
        popup = open();
        // Closing without going shrinks the pop-up first; it disappears between 0.4 and 0.6 s, and
        // the icon flight is recorded once.
        popup->CloseAni();
        Run(0.4f);
        EXPECT_TRUE(Shown("GetRandRewardObPanel")) << "still shrinking";
        Run(0.2f);
        EXPECT_FALSE(Shown("GetRandRewardObPanel"));
        EXPECT_EQ(effects.iconFlights, std::vector<int>{c.kind});
    }
}

}  // namespace
