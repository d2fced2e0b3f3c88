/*
 * Steps a frame animation with a fixed time step and checks which picture shows, when it finishes
 * and what stops it. The fixture puts the animator beside an Image and counts finish events, so a
 * test changes a setting, runs some frames and compares index, sprite and count. The expected
 * numbers follow from the step: at 20 fps a picture lasts 0.05 s, so with 0.03 s steps it changes
 * at 0.06 s, on the second step.
 */
#include "ui/widgets/FrameAnimator.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

// 0.03 s frames against a 20 fps animation: the picture changes on every second frame.
constexpr float kDt = 0.03f;

class FrameAnimatorTest : public WidgetFixture {
  public:
    FrameAnimatorTest() {
        go = scene.CreateObject("Fever", canvas);
        go->AddComponent<engine::RectTransform>();
        image = go->AddComponent<engine::Image>();
        anim = go->AddComponent<FrameAnimator>();
        anim->frames = {"f0", "f1", "f2"};
        // Registered for all tests, so listeners added later come in addition to this one.
        anim->AddFinishEvent([this] { ++finishes; });
    }
    void Run(int frames) { Frames(frames, kDt); }

    engine::GameObject* go = nullptr;
    engine::Image* image = nullptr;
    FrameAnimator* anim = nullptr;
    int finishes = 0;
};

TEST_F(FrameAnimatorTest, WithoutLoopItStopsOnTheLastFrameAndFinishesOnce) {
    anim->loop = false;
    // 0.09 s hold one change, at 0.06 s; the next is due at 0.12 s.
    Run(3);
    EXPECT_EQ(anim->currentFrameIndex, 1);
    EXPECT_EQ(image->sprite, "f1");
    // Far beyond the end: the last picture stays, and the animator disables itself, so no second
    // finish follows.
    Run(20);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(anim->currentFrameIndex, 2);
    EXPECT_EQ(image->sprite, "f2");
    EXPECT_FALSE(anim->enabled());
}

TEST_F(FrameAnimatorTest, WithLoopItFinishesAtEveryWrapAndStartsOver) {
    Run(18);  // nine changes: three full rounds
    EXPECT_EQ(finishes, 3);
    EXPECT_EQ(anim->currentFrameIndex, 0);
    EXPECT_EQ(image->sprite, "f0");
    EXPECT_TRUE(anim->enabled());
}

TEST_F(FrameAnimatorTest, AnEmptyFrameListDisablesItAtTheFirstUpdate) {
    anim->frames.clear();
    Run(1);
    EXPECT_FALSE(anim->enabled());
    // With no frames there is no round to complete, so being disabled does not count as finishing.
    EXPECT_EQ(finishes, 0);
}

TEST_F(FrameAnimatorTest, PauseHoldsTheFrameAndStopGoesBackToTheStart) {
    Run(2);
    anim->Pause();
    Run(10);
    EXPECT_EQ(anim->currentFrameIndex, 1);
    anim->Play();
    Run(1);
    EXPECT_EQ(anim->currentFrameIndex, 2);  // the pause counted as time since the last change
    anim->Stop();
    EXPECT_FALSE(anim->enabled());
    EXPECT_EQ(anim->currentFrameIndex, 0);
}

TEST_F(FrameAnimatorTest, ANegativeFramerateResetsToTheLastFrameButStillAdvances) {
    anim->framerate = -20.0f;
    anim->Reset();
    // A negative rate makes Reset begin at the last of the three frames, while the rate in use is
    // positive.
    EXPECT_EQ(anim->currentFrameIndex, 2);
    EXPECT_EQ(anim->currentFramerate, 20.0f);
    Run(2);
    // The first step forward from frame 2 wraps to 0 and therefore counts as a finish.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(anim->currentFrameIndex, 0);
}

TEST_F(FrameAnimatorTest, RealTimeKeepsItRunningWhileGameTimeIsFrozen) {
    engine::Time::setTimeScale(0.0f);
    Run(2);
    // Real time is the default here, so the change comes although game time stands still. Ten more
    // frames change nothing once the setting is off.
    EXPECT_EQ(anim->currentFrameIndex, 1);
    anim->ignoreTimeScale = false;
    Run(10);
    EXPECT_EQ(anim->currentFrameIndex, 1);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(FrameAnimatorTest, TheCurveScalesTheSpeedAndAZeroRateHoldsTheFrame) {
    anim->curve = engine::AnimationCurve::Constant(0.5f);  // 10 fps
    // 10 fps means 0.1 s per picture: within 0.18 s there is one change, at 0.12 s.
    Run(6);
    EXPECT_EQ(anim->currentFrameIndex, 1);
    // Full speed on the first frame, stopped from the second on.
    anim->curve = engine::AnimationCurve({{0.0f, 1.0f}, {0.3f, 1.0f}, {0.31f, 0.0f}});
    // Stopping and playing again goes back to frame 0, where the new curve is still at full speed.
    anim->Stop();
    anim->Play();
    Run(20);
    // One change at full speed, then a rate of zero: the animator must hold the picture and not
    // divide by the rate.
    EXPECT_EQ(anim->currentFrameIndex, 1);
}

TEST_F(FrameAnimatorTest, AFinishListenerMayStopIt) {
    anim->AddFinishEvent([this] { anim->Stop(); });
    // Three changes, 0 to 1 to 2 to 0, so the wrap and its event fall on the sixth frame. Stopping
    // inside the event must hold once the update returns.
    Run(6);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(anim->currentFrameIndex, 0);
    EXPECT_FALSE(anim->enabled());
    Run(10);
    EXPECT_EQ(finishes, 1);
}

TEST_F(FrameAnimatorTest, ARemovedFinishListenerIsNotCalled) {
    int other = 0;
    const int id = anim->AddFinishEvent([&other] { ++other; });
    anim->RemoveFinishEvent(id);
    Run(6);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(other, 0);
}

TEST_F(FrameAnimatorTest, WithoutAnImageTheFramesGoToTheScenePicture) {
    // Built from a template, which also checks that rate and loop are read from it. There is no
    // Image here, so the SpriteRenderer receives the frames.
    engine::GameObject* sprite = Build(nlohmann::json::parse(R"({
        "name": "Burst",
        "components": [
            {"type": "SpriteRenderer"},
            {"type": "FrameAnimator", "frames": ["b0", "b1"], "framerate": 10, "loop": false}
        ]})"),
                                       scene.CreateObject("World"));
    auto* a = sprite->GetComponent<FrameAnimator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->Loop());
    EXPECT_EQ(a->Framerate(), 10.0f);
    Run(4);  // 0.12 s > 0.1 s
    EXPECT_EQ(sprite->GetComponent<engine::SpriteRenderer>()->sprite, "b1");
}

}  // namespace
