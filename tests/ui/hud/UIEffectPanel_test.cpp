/*
 * Checks the effects layer over the game: icons flying to their targets, tips, a reward icon that
 * shakes its button, and the fever visuals. A test starts play, triggers an effect and advances
 * time with Run, looking before and after the expected end. Callbacks raise a counter, which shows
 * both when an effect finishes and that it does so once.
 */
#include "ui/hud/UIEffectPanel.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/hud/HudFixture.h"

namespace coretest {
namespace {

class UIEffectPanelTest : public HudFixture {};

TEST_F(UIEffectPanelTest, RateTwoLaunchesSixIconsAndFinishesOnceAfterTheLast) {
    StartPlay();
    int finished = 0;
    fx->SetRewardEffect(
        ObstacleType::CoinObstacle, {0, 1, 0}, fx->CoinIcon.get(), [&] { ++finished; }, 2);
    // Three icons per unit of rate: 2 gives 6.
    EXPECT_EQ(fx->IconsInFlight(), 6);
    Run(1.5f);  // the jumps are done, the flights are not
    EXPECT_EQ(finished, 0);
    Run(1.5f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(fx->IconsInFlight(), 0);
    // Two more seconds after the end would expose a callback made per icon or repeated.
    Run(2.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIEffectPanelTest, OnlyCoinsAndMoneyFlyAndNothingElseEverFinishes) {
    StartPlay();
    int finished = 0;
    // None of these types launches icons, and their callback never comes, so a caller must not
    // wait for it.
    for (ObstacleType t :
         {ObstacleType::NormalObstacle, ObstacleType::ChestObstacle, ObstacleType::RandRewardOb}) {
        fx->SetRewardEffect(
            t, {0, 1, 0}, fx->CoinIcon.get(), [&] { ++finished; }, 1);
        fx->OutScreenSetRewardEffect(t, {1, 0, 0}, fx->CoinIcon.get(), [&] { ++finished; });
    }
    // Money does fly, but a rate of zero launches nothing and so finishes nothing either.
    fx->SetRewardEffect(
        ObstacleType::MoneyObstacle, {0, 1, 0}, fx->MoneyIcon.get(), [&] { ++finished; },
        0);  // rate 0
    EXPECT_EQ(fx->IconsInFlight(), 0);
    Run(5.0f);
    EXPECT_EQ(finished, 0);
}

TEST_F(UIEffectPanelTest, IconsFromOffScreenRiseFromBelowOnTheSideTheObstacleLeft) {
    StartPlay();
    int finished = 0;
    fx->OutScreenSetRewardEffect(ObstacleType::MoneyObstacle, {2, 0, 0}, fx->MoneyIcon.get(),
                                 [&] { ++finished; });
    EXPECT_EQ(fx->IconsInFlight(), 3);
    int below = 0;
    for (const auto& child : fx->gameObject()->children()) {
        const auto* rt = child->GetComponent<engine::RectTransform>();
        // Matches part of the name, so icons count even if their names carry a suffix; other
        // children are skipped.
        if (child->name().find("UIDollarEffect") == std::string::npos || !rt) continue;
        // A negative y lies below the lower edge, and x above 360 is the right half, matching the
        // obstacle that left at x = 2.
        if (rt->canvasPivot().y < 0.0f && rt->canvasPivot().x > 360.0f) ++below;
    }
    EXPECT_EQ(below, 3);
    Run(1.6f);
    EXPECT_EQ(finished, 1);
}

TEST_F(UIEffectPanelTest, ATipDuringATipIsDroppedNotQueued) {
    StartPlay();
    fx->TipEffect("First");
    fx->TipEffect("Second");
    EXPECT_EQ(fx->TipText->text, "First");
    // Long enough for the first tip to end. A queued "Second" would be on screen now.
    Run(1.2f);
    EXPECT_FALSE(fx->IsPlayingTip);
    EXPECT_FALSE(fx->TipText->gameObject()->activeSelf());
    fx->TipEffect("Third");
    EXPECT_EQ(fx->TipText->text, "Third");
}

TEST_F(UIEffectPanelTest, TheRewardIconArrivesThenTheButtonShakesAndEndsAtRest) {
    StartPlay();
    int finished = 0;
    engine::GameObject* target = hud->BonusBtn.get();
    fx->RandomRewardIconFly(1, {0, 1, 0}, target, [&] { ++finished; });
    Run(0.5f);
    EXPECT_EQ(finished, 0);
    // 0.9 s in total: the icon arrives between 0.5 and 0.9 s, and the callback comes before the
    // shaking ends.
    Run(0.4f);
    EXPECT_EQ(finished, 1);
    Run(0.3f);
    EXPECT_NE(target->transform().localEulerAngles().z, 0.0f);
    Run(2.5f);
    // The rotation must return to zero, or the button would stay tilted after the shake.
    EXPECT_NEAR(target->transform().localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(UIEffectPanelTest, FeverEffectsAndTheGuideComeAndGo) {
    StartPlay();
    fx->ShowFeverUiEffect();
    fx->ShowFeverGuide();
    EXPECT_TRUE(fx->gameObject()->Find("FeverEffect")->activeSelf());
    EXPECT_TRUE(fx->gameObject()->Find("FeverGuide")->activeSelf());
    Run(0.5f);
    const glm::vec2 hand = fx->gameObject()
                               ->Find("FeverGuide/Hand")
                               ->GetComponent<engine::RectTransform>()
                               ->anchoredPosition;
    // The hand must have left this position after half a second, which shows that its tween is
    // moving it.
    EXPECT_NE(hand, glm::vec2(0.0f, -30.0f));
    fx->CloseFeverUiEffect();
    fx->CloseFeverGuide();
    EXPECT_FALSE(fx->gameObject()->Find("FeverEffect")->activeSelf());
    EXPECT_FALSE(fx->gameObject()->Find("FeverGuide")->activeSelf());
    fx->ShowFeverGuide();  // the same tween, from its start
    EXPECT_TRUE(fx->FeverGuideTweener->IsPlaying());
}

}  // namespace
}  // namespace coretest
