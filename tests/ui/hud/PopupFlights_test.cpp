/*
 * Checks that rewards from pop-ups and from a coin block reach the balances when their icons land,
 * not when they are earned. Each payment test notes the balances, triggers the reward, checks that
 * icons are in flight with nothing paid yet, then runs the game past the flight and compares
 * balances again. The tests need StartPlay first, because only then does the overlay stand behind
 * the effect seams.
 */
#include <gtest/gtest.h>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "core/RunStats.h"
#include "playfield/CoinObstacle.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/FeverSettlementPanel.h"
#include "ui/hud/FragmentCoinMoneyPanel.h"
#include "ui/hud/HudFixture.h"
#include "ui/hud/RewardBoxPanel.h"

namespace coretest {
namespace {

using CC = ConstantConfiguration;

/// The game in play with its real overlay: what the pop-ups and the obstacles pay flies to
/// the HUD's counters first.
class PopupFlightsTest : public HudFixture {
  protected:
    // T must be a form class with a kTypeName; the result is null if the form loaded under that
    // name is not a T.
    template <class T>
    T* Show() {
        UIManger::GetInstance()->ShowUIForms(T::kTypeName);
        return dynamic_cast<T*>(UIManger::GetInstance()->GetLoadedForm(T::kTypeName));
    }
    void StartPlayPayingOnTheTap() {
        nlohmann::ordered_json config = FixtureConfig();
        // With this switch at "0" the paying buttons start the icon flight directly from the tap,
        // which the checks right after each tap depend on.
        config["nt_switch"] = "0";
        StartPlay(config);
    }
};

TEST_F(PopupFlightsTest, OncePlayStartsTheOverlayAnswersTheEffectSeams) {
    StartPlay();
    GameSeams& seams = GameSeams::Get();
    // The casts pick the overlay's part for each interface, so the addresses compared belong to
    // the same base type.
    EXPECT_EQ(&seams.effects.get(), static_cast<GameEffects*>(fx));
    EXPECT_EQ(&seams.rewardFlights.get(), static_cast<PlayfieldRewardEffects*>(fx));
    EXPECT_EQ(&seams.popupFlights.get(), static_cast<PopupRewardEffects*>(fx));
    game->ShowTip("Not enough dollars! ");
    EXPECT_TRUE(fx->TipText->gameObject()->activeSelf());
    EXPECT_EQ(fx->TipText->text, "Not enough dollars! ");
}

TEST_F(PopupFlightsTest, EveryPopUpsCoinsAndMoneyFlySixIconsAndArePaidOnArrival) {
    StartPlayPayingOnTheTap();
    RunStats* stats = RunStats::GetInstance();
    struct Case {
        const char* form;
        std::function<void()> tap;  // opens the pop-up and taps its paying button
        engine::BigInteger coins;
        float money;
    };
    // Builds the tap for one notice. The inner closure keeps the bare text pointers, which is fine
    // for the string literals passed below as they outlive it.
    auto notice = [this](const char* code, const char* amount) {
        return [this, code, amount] {
            FragmentCoinMoneyPanel* panel = Show<FragmentCoinMoneyPanel>();
            const MessageData message{std::string(code), std::string(amount)};
            // The panel is shown before the message that carries its kind and amount, and the tap
            // comes last, once there is something to pay.
            MessageCenterLogic::GetInstance()->Send(CC::OpenFragmentCoinMoneyPanel, &message);
            panel->OnGetBtn();
        };
    };
    const Case cases[] = {
        {"FragmentCoinMoneyPanel", notice("2", "12345"), 12345, 0.0f},
        {"FragmentCoinMoneyPanel", notice("0", "0.35"), 0, 0.35f},
        {"FeverSettlementPanel",
         [this] {
             game->FeverCollectCoinValue = 120;
             game->FeverCollectMoneyValue = 0.456f;
             Show<FeverSettlementPanel>()->OnDoubleBtn();
         },
         120, 0.46f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const engine::BigInteger coins = data->GetCoinValue();
        const float money = data->GetMoneyValue();
        // Two cases share one form name, so its running totals are noted anew for each case and
        // compared as differences.
        const engine::BigInteger coinsBefore = stats->coinsBySource[c.form];
        const double moneyBefore = stats->moneyBySource[c.form];
        c.tap();
        // Six icons fly for each currency paid, so the fever settlement, which pays both, sends
        // twelve.
        const int icons = (c.coins != 0 ? 6 : 0) + (c.money != 0.0f ? 6 : 0);
        EXPECT_EQ(fx->IconsInFlight(), icons);
        EXPECT_EQ(data->GetCoinValue(), coins) << "nothing is paid before the icons arrive";
        EXPECT_FLOAT_EQ(data->GetMoneyValue(), money);
        EXPECT_FALSE(UIManger::GetInstance()->GetLoadedForm(c.form)->gameObject()->activeSelf())
            << "the pop-up closes at once";
        Run(1.2f);  // the jumps are done, the flights are not
        EXPECT_EQ(data->GetCoinValue(), coins);
        Run(1.3f);
        EXPECT_EQ(fx->IconsInFlight(), 0);
        EXPECT_EQ(data->GetCoinValue(), coins + c.coins);
        EXPECT_FLOAT_EQ(data->GetMoneyValue(), money + c.money);
        EXPECT_EQ(stats->coinsBySource[c.form], coinsBefore + c.coins);
        EXPECT_NEAR(stats->moneyBySource[c.form], moneyBefore + c.money, 1e-6);
    }
}

TEST_F(PopupFlightsTest, TheRewardBoxPaysWhenItsIconsArriveAfterItHasClosed) {
    StartPlayPayingOnTheTap();
    game->LoadCurrentGameLevel(true);
    const engine::BigInteger coins = data->GetCoinValue();
    const float money = data->GetMoneyValue();
    RewardBoxPanel* box = Show<RewardBoxPanel>();
    // Gives the opening animation time to finish before the tap.
    Run(0.35f);
    ASSERT_TRUE(box->AniIsFinish);
    box->OnDoubleBtn();
    EXPECT_EQ(fx->IconsInFlight(), 6);
    Run(0.3f);
    EXPECT_FALSE(box->gameObject()->activeSelf()) << "the box closes 0.2 s after the tap";
    EXPECT_EQ(data->GetCoinValue(), coins);
    EXPECT_FLOAT_EQ(data->GetMoneyValue(), money);
    // 0.3 + 2.2 = 2.5 s since the tap, the same span the other pop-ups' flights are given.
    Run(2.2f);
    // The box draws its reward, so the test asks it which balance to check; the amount is held as
    // text and has to be parsed.
    if (box->RewardType == ObstacleType::MoneyObstacle)
        EXPECT_FLOAT_EQ(data->GetMoneyValue(), money + std::stof(box->RewardValue));
    else
        EXPECT_EQ(data->GetCoinValue(), coins + *engine::BigInteger::TryParse(box->RewardValue));
}

TEST_F(PopupFlightsTest, ACoinBlockThatLeavesThePlayfieldIsPaidAndCountedWhenItsIconsArrive) {
    StartPlay();
    engine::GameObject* block = scene->Instantiate("ObstacleLevel/RandomRewardItem/CoinObstacle");
    auto* coin = block->GetComponent<CoinObstacle>();
    coin->InitObstacle();
    const engine::BigInteger value = coin->CoinValue;
    // A block worth nothing would let the payment check below pass without any payment.
    ASSERT_NE(value, 0);
    const engine::BigInteger coins = data->GetCoinValue();
    coin->LeavePlayfield();
    // A block sends three icons, half of what a pop-up sends for one currency.
    EXPECT_EQ(fx->IconsInFlight(), 3);
    EXPECT_EQ(data->GetCoinValue(), coins);
    Run(1.6f);
    EXPECT_EQ(data->GetCoinValue(), coins + value);
    // No other coin block has been paid in this run, so the source's total equals this block's
    // value.
    EXPECT_EQ(RunStats::GetInstance()->coinsBySource["CoinObstacle"], value);
}

}  // namespace
}  // namespace coretest
