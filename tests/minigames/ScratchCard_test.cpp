/*
 * Plays the scratch card through the real form, from dealing and rubbing to the reward window, the
 * payout and the next card. `Begin` fixes the deal through the configuration, `SetCards` sets the
 * stock, and `OpenScratch` shows the form; the stock must be set before opening, because the form
 * decides then between a card and the offer. Fades, payouts and new cards depend on game time, so
 * the tests advance the scene between steps. `candismiss` is true while a card can be rubbed and
 * turns false at the reveal.
 */
#include <gtest/gtest.h>

#include "core/ConstantConfiguration.h"
#include "core/MessageCenterLogic.h"
#include "core/RunStats.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "minigames/CardItem_kem.h"
#include "minigames/GetFragmentPanel.h"
#include "minigames/MiniGamesFixture.h"
#include "minigames/UIMyPrize.h"
#include "minigames/ViewVideoPanel.h"

using CC = ConstantConfiguration;
using engine::PlayerPrefs;
using minigametest::EveryCard;

namespace {

class ScratchCardTest : public minigametest::MiniGamesFixture {
  protected:
    /// Rubs the card on the table until it is revealed and its reward window is up.
    void ScratchToWindow(ScratchManager_kem* card) {
        // The default of eight rows rubs the whole cover, well past the share that starts the
        // reveal.
        Rub(card);
        ASSERT_FALSE(card->candismiss) << "the rub did not reveal the card";
        Run(3.0f);  // 1 s fade, the win animation, 0.5 s to the window
        ASSERT_TRUE(card->RewardOpen());
    }
    engine::GameObject* Area() { return game->ScrachPanlTrans.get(); }
    int LitCells(ScratchManager_kem* card) {
        int lit = 0;
        // A winning cell is lit by raising the alpha of its white image. The comparison adds 1 or
        // 0, and the half-way limit tolerates an unfinished fade.
        for (const auto& cell : card->card_item_list) lit += cell->white_image->color.a > 0.5f;
        return lit;
    }
};

TEST_F(ScratchCardTest, TheCardIsRevealedAtSeventyPercentRoundedHalfToEven) {
    struct Case {
        float fraction;
        bool reveals;
    };
    const Case cases[] = {
        {0.695f, true}, {0.685f, false}, {0.6949f, false}, {0.7f, true}, {0.2f, false}};
    Begin(EveryCard(3, "100", "gold"));
    SetCards(3);
    ScratchManager_kem* card = OpenScratch();
    ASSERT_NE(card, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        // A case that reveals leaves the card locked, so each case deals again and sets the three
        // flags by hand. `OnProgress` is then called directly to give exact fractions, which a
        // scripted finger could not.
        card->initCard();
        card->candismiss = true;
        card->IsCanClose = true;
        card->surface->setScratching(true);
        card->OnProgress(c.fraction);
        EXPECT_EQ(card->candismiss, !c.reveals);
        EXPECT_EQ(card->IsCanClose, !c.reveals) << "close refused during the reveal";
        EXPECT_EQ(card->surface->scratching(), !c.reveals);
    }
    // Reports after the reveal change nothing.
    card->OnProgress(0.9f);
    EXPECT_FALSE(card->candismiss);
}

// Follows one card in order, and the order matters: the stock shown drops to 2 once the window is
// up, while the stored stock stays 3 until the prize is taken. Closing is refused both during the
// reveal and while the window waits for an answer.
TEST_F(ScratchCardTest, RubbingRevealsTheWinnersInGridOrderThenTheWindowOffersThePrize) {
    Begin(EveryCard(3, "100", "gold"));
    SetCards(3);
    ScratchManager_kem* card = OpenScratch();
    ASSERT_NE(card, nullptr);
    Run(0.1f);
    engine::GameObject* area = Area();
    EXPECT_EQ(TextAt(area, "Content/Count/Value"), "3");
    EXPECT_EQ(TextAt(area, "Content/Table/Match0"), "Match 1 = 10gold");
    EXPECT_EQ(TextAt(area, "Content/Table/Match3"), "Match 4 = 0.5dollar");
    EXPECT_EQ(TextAt(area, "Content/Table/Match5"), "") << "more labels than prizes stay blank";
    // The configuration gives all the weight to match 3, so the draw has just one possible result.
    EXPECT_EQ(card->deal().match_type, 3);

    Rub(card, 3);
    EXPECT_TRUE(card->candismiss) << "three rows are not 70 %";
    Rub(card);
    EXPECT_FALSE(card->candismiss);
    card->CloseBtnClick();
    EXPECT_TRUE(Shown("ScratchPanel")) << "no close during the reveal";
    // The cover takes 1 s to fade; the extra 0.05 s lets the fade finish but is too short for the
    // window to open.
    Run(1.05f);  // the cover has faded; the first winner lights up
    EXPECT_LT(card->meshImage->color.a, 0.01f);
    EXPECT_FALSE(ActiveAt(area, "RewardWindow"));
    Run(1.5f);
    EXPECT_EQ(LitCells(card), 3);
    ASSERT_TRUE(card->RewardOpen());
    EXPECT_TRUE(ActiveAt(area, "RewardWindow"));
    EXPECT_EQ(TextAt(area, "RewardWindow/Content/Money"), "+100");
    EXPECT_TRUE(ActiveAt(area, "RewardWindow/Content/Gold"));
    EXPECT_FALSE(ActiveAt(area, "RewardWindow/Content/Dollar"));
    EXPECT_EQ(TextAt(area, "Content/Count/Value"), "2") << "shown one less before it is used";
    EXPECT_EQ(data()->GetGuaGuaCount(), 3);
    card->CloseBtnClick();
    EXPECT_TRUE(Shown("ScratchPanel")) << "no close while the window is up";
    const auto ids = EventIds();
    EXPECT_EQ(Count(ids, "1006"), 1);
    EXPECT_EQ(Count(ids, "1010"), 1);
    EXPECT_EQ(RunStats::GetInstance()->cards_scratched, 1);
}

// The card is used at once when the prize is taken, but the coins arrive later, within the 0.6 s
// run here. Two calls in a row must therefore use one card and pay 100 once, not 200.
TEST_F(ScratchCardTest, TakePaysOnceAndTheNextCardComesTwoSecondsLater) {
    Begin(EveryCard(3, "100", "gold"));
    SetCards(2);
    ScratchManager_kem* card = OpenScratch();
    ScratchToWindow(card);
    const engine::BigInteger coins = data()->GetCoinValue();
    card->getReward();
    card->getReward();  // a second tap finds the window gone
    EXPECT_FALSE(ActiveAt(Area(), "RewardWindow")) << "take hides the window";
    EXPECT_EQ(data()->GetGuaGuaCount(), 1);
    Run(0.6f);
    EXPECT_EQ(data()->GetCoinValue(), coins + 100);
    EXPECT_FALSE(card->candismiss);
    Run(2.0f);
    EXPECT_TRUE(card->candismiss) << "a new card is on the table";
    EXPECT_TRUE(card->surface->scratching());
    // A new card needs a whole cover, or the old rubbing would count towards its reveal.
    EXPECT_FLOAT_EQ(card->surface->erasedFraction(), 0.0f);
    EXPECT_EQ(data()->GetCoinValue(), coins + 100);
}

// The amounts are ones that binary fractions cannot hold exactly: 0.29 * 100 in double falls just
// short of 29, so cutting off instead of rounding would pay 28 cents. The doubled prize is two
// credits of the rounded amount, 0.58 in all.
TEST_F(ScratchCardTest, DoubleAfterTheVideoPaysTwoCreditsOfTheRoundedCents) {
    struct Case {
        const char* amount;
        float each;
    };
    const Case cases[] = {{"0.07", 0.07f}, {"0.29", 0.29f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Lets go of the previous case's game before `Begin` starts another within the same test.
        game = nullptr;
        Begin(EveryCard(3, c.amount, "dollar"));
        SetCards(2);
        ScratchManager_kem* card = OpenScratch();
        ScratchToWindow(card);
        const float money = data()->GetMoneyValue();
        card->getRewardDouble();
        ASSERT_EQ(ads->videoShows.size(), 1u);
        Watch(false);
        EXPECT_TRUE(card->RewardOpen()) << "an unwatched video changes nothing";
        EXPECT_EQ(data()->GetGuaGuaCount(), 2);
        // The first video has been played, so another must be ready before the player asks again.
        ads->VideoLoaded();
        card->getRewardDouble();
        Watch(true);
        EXPECT_EQ(data()->GetGuaGuaCount(), 1);
        EXPECT_FALSE(card->RewardOpen());
        // This is a reference, so the check below sees the money credited during the run that
        // follows.
        const auto& bySource = RunStats::GetInstance()->moneyBySource;
        Run(0.6f);
        EXPECT_FLOAT_EQ(data()->GetMoneyValue(), money + 2 * c.each);
        EXPECT_NEAR(bySource.at("ScratchManager_kem"), 2 * c.each, 1e-6);
        UIManger::GetInstance()->CloseOrReturnUIForms("ScratchPanel");
    }
}

// The payout is still pending when the form closes, so it must not depend on the form staying
// active. Without that, the card would be used and the coins lost.
TEST_F(ScratchCardTest, APrizeTakenJustBeforeTheFormClosesIsStillPaid) {
    Begin(EveryCard(3, "100", "gold"));
    SetCards(2);
    ScratchManager_kem* card = OpenScratch();
    ScratchToWindow(card);
    const engine::BigInteger coins = data()->GetCoinValue();
    card->getReward();
    card->CloseBtnClick();
    EXPECT_FALSE(Shown("ScratchPanel"));
    Run(0.6f);
    EXPECT_EQ(data()->GetCoinValue(), coins + 100);
}

// A card without winners still goes through the reveal and refuses to close meanwhile, then frees
// the close button without opening a window. As the card is used when a prize is taken, the stock
// stays 2.
TEST_F(ScratchCardTest, ABlankCardLightsNothingOpensNoWindowAndUsesNoCard) {
    Begin(EveryCard(0, "", ""));
    SetCards(2);
    ScratchManager_kem* card = OpenScratch();
    Rub(card);
    EXPECT_FALSE(card->IsCanClose);
    Run(3.0f);
    EXPECT_FALSE(card->RewardOpen());
    EXPECT_EQ(LitCells(card), 0);
    EXPECT_TRUE(card->IsCanClose);
    EXPECT_EQ(data()->GetGuaGuaCount(), 2);
    EXPECT_EQ(Count(EventIds(), "1010"), 0);
    card->CloseBtnClick();
    EXPECT_FALSE(Shown("ScratchPanel"));
}

// The counter is kept in the player preferences and goes 0, 1, 2 and back to 0; the pop-up opens
// on the step that returns it to 0.
TEST_F(ScratchCardTest, TheFragmentPopUpComesWithEveryThirdWindow) {
    struct Case {
        int stored;
        int after;
        bool opens;
    };
    const Case cases[] = {{0, 1, false}, {1, 2, false}, {2, 0, true}};
    Begin(EveryCard(3, "100", "gold"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The counter is stored before the form opens, because its label is checked straight after
        // opening.
        PlayerPrefs::SetInt(CC::GuaGuaKaShowFragmentPanel, c.stored);
        SetCards(2);
        ScratchManager_kem* card = OpenScratch();
        EXPECT_EQ(TextAt(Area(), "Content/Fragment/CurText"), std::to_string(c.stored));
        ScratchToWindow(card);
        EXPECT_EQ(PlayerPrefs::GetInt(CC::GuaGuaKaShowFragmentPanel), c.after);
        EXPECT_EQ(TextAt(Area(), "Content/Fragment/CurText"), std::to_string(c.after));
        ASSERT_EQ(Shown("GetFragmentPanel"), c.opens);
        if (c.opens) {
            EXPECT_EQ(Form<GetFragmentPanel>()->source, 2) << "opened by the scratch card";
            UIManger::GetInstance()->CloseOrReturnUIForms("GetFragmentPanel");
        }
        // Taking the prize removes the reward window, which would otherwise keep the card from
        // closing normally.
        card->getReward();
        UIManger::GetInstance()->CloseOrReturnUIForms("ScratchPanel");
    }
}

// The counter stays at 2 instead of returning to 0, so the pop-up is put off, not lost: the next
// window finds it due again.
TEST_F(ScratchCardTest, WithNoPrizeToTakeFragmentsTheFragmentPopUpWaitsForTheNextWindow) {
    Begin(EveryCard(3, "100", "gold"));
    // Every prize collected already: no prize can receive fragments.
    for (const auto& prize : data()->GetFragmentPrize())
        prize->CurrentFragmentCount = static_cast<float>(prize->CurrentFragmentMax);
    PlayerPrefs::SetInt(CC::GuaGuaKaShowFragmentPanel, 2);
    SetCards(2);
    ScratchManager_kem* card = OpenScratch();
    ScratchToWindow(card);
    EXPECT_FALSE(Shown("GetFragmentPanel"));
    EXPECT_EQ(PlayerPrefs::GetInt(CC::GuaGuaKaShowFragmentPanel), 2);
}

// The offer opens from a later frame and not inside the opening call, so it is absent at first and
// present after two ticks. Watching the video to the end adds one card, closes the offer and
// brings the card onto the open form without a new visit.
TEST_F(ScratchCardTest, WithNoCardTheDarkCoverShowsAndTheOfferOpensOnTheNextFrame) {
    Begin();
    SetCards(0);
    ScratchManager_kem* card = OpenScratch();
    EXPECT_FALSE(ActiveAt(Area(), "Content/Card"));
    EXPECT_TRUE(ActiveAt(Area(), "Content/NoTouchBlack"));
    EXPECT_FALSE(Shown("ViewVideoPanel"));
    Frames(2);
    ASSERT_TRUE(Shown("ViewVideoPanel"));
    ViewVideoPanel* offer = Form<ViewVideoPanel>();
    EXPECT_EQ(offer->source, 1);
    offer->OnGetBtn();
    ASSERT_EQ(ads->videoShows.size(), 1u);
    Watch(true);
    EXPECT_EQ(data()->GetGuaGuaCount(), 1);
    EXPECT_EQ(tips, std::vector<std::string>{"Get a scratch card opportunity!"});
    EXPECT_EQ(RunStats::GetInstance()->videos["16"].requested, 1);
    EXPECT_FALSE(Shown("ViewVideoPanel"));
    Run(0.6f);  // the granted card slides in
    EXPECT_TRUE(ActiveAt(Area(), "Content/Card"));
    EXPECT_TRUE(card->candismiss);
    EXPECT_FLOAT_EQ(card->cardCanvasGroup->alpha, 1.0f);
}

// Without a card there is nothing to do on the form behind the offer, so declining closes both and
// leaves the stock at 0.
TEST_F(ScratchCardTest, DecliningTheCardOfferClosesTheScratchCardToo) {
    Begin();
    SetCards(0);
    OpenScratch();
    Frames(2);
    ASSERT_TRUE(Shown("ViewVideoPanel"));
    Form<ViewVideoPanel>()->OnNoThanksBtn();
    EXPECT_FALSE(Shown("ViewVideoPanel"));
    EXPECT_FALSE(Shown("ScratchPanel"));
    EXPECT_EQ(RunStats::GetInstance()->declines, 1);
    EXPECT_EQ(data()->GetGuaGuaCount(), 0);
}

// At 1.2 s the cover has faded and the winners are being shown, but no prize has been offered.
// Hiding the form must stop the remaining steps, or a window would open on a hidden form. The next
// visit has to restore the opaque cover, the dark cells and both flags, since the cancelled reveal
// did not.
TEST_F(ScratchCardTest, HidingTheFormDuringTheRevealCancelsItAndTheNextVisitDealsAgain) {
    Begin(EveryCard(3, "100", "gold"));
    SetCards(2);
    ScratchManager_kem* card = OpenScratch();
    Rub(card);
    Run(1.2f);
    UIManger::GetInstance()->CloseOrReturnUIForms("ScratchPanel");
    Run(3.0f);
    EXPECT_FALSE(card->RewardOpen());
    EXPECT_EQ(data()->GetGuaGuaCount(), 2) << "the card was not used";
    OpenScratch();
    EXPECT_TRUE(card->candismiss);
    EXPECT_TRUE(card->IsCanClose);
    EXPECT_FLOAT_EQ(card->meshImage->color.a, 1.0f);
    EXPECT_EQ(LitCells(card), 0);
}

}  // namespace
