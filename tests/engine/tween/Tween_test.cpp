/*
 * Runs tweens on a scene's clock and checks the values they write to a Transform and the callbacks
 * they fire. A DO call returns a handle that sets options and can still be asked for its state
 * after the tween ends. Time passes when Run steps the scene, so checks sit a little past a
 * boundary or allow a tolerance. NewSequence gathers tweens and callbacks into one timeline with
 * its own completion.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

class TweenTest : public ::testing::Test {
  protected:
    // A linear move of 10 units in one second advances 0.1 per step of 0.01 s, which is why
    // mid-flight checks need a tolerance.
    void Run(float seconds) { scene.RunFor(seconds, 0.01f); }
    Scene scene;
    GameObject* go = scene.CreateObject("target");
    Transform& tr = go->transform();
};

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyWithOneCompletion) {
    int completions = 0;
    auto t = DOMove(tr, {10, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.5f);
    EXPECT_NEAR(tr.position().x, 5.0f, 0.15f);
    Run(0.6f);
    EXPECT_TRUE(Near(tr.position(), {10, 0, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t->IsActive());

    // The default ease is OutQuad: ahead of linear at half time.
    tr.setPosition({0, 0, 0});
    DOMove(tr, {10, 0, 0}, 1.0f);
    // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, so x is near 7.5.
    Run(0.5f);
    EXPECT_NEAR(tr.position().x, 7.5f, 0.2f);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsNeverComplete) {
    auto t = DOLocalMoveY(tr, 2.0f, 0.5f);
    // The loop count is in single passes: out during the first 0.5 s, back during the second.
    t->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Run(0.5f);
    EXPECT_NEAR(tr.localPosition().y, 2.0f, 0.05f);
    Run(0.6f);
    EXPECT_NEAR(tr.localPosition().y, 0.0f, 1e-4f);
    EXPECT_FALSE(t->IsActive());

    bool done = false;
    auto forever = DOScale(tr, 2.0f, 0.1f);
    forever->SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
    Run(3.0f);
    EXPECT_TRUE(forever->IsActive());
    EXPECT_FALSE(done);
}

TEST_F(TweenTest, SequenceAppendsJoinsAndFiresCallbacksInTimelineOrder) {
    std::vector<std::string> log;
    GameObject* other = scene.CreateObject("other");
    auto seq = NewSequence();
    // Join starts together with the tween appended before it. Move and scale run from 0 to 0.5,
    // the first callback fires at 0.5, the gap lasts to 0.7 and the second move to 1.0, where the
    // last callback fires ahead of OnComplete.
    seq->Append(DOMove(tr, {1, 0, 0}, 0.5f))
        .Join(DOScale(other->transform(), 3.0f, 0.5f))
        .AppendCallback([&] { log.push_back("after first"); })
        .AppendInterval(0.2f)
        .Append(DOMove(tr, {1, 5, 0}, 0.3f))
        .AppendCallback([&] { log.push_back("end"); });
    seq->OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq->duration(), 1.0f);
    Run(0.55f);
    EXPECT_TRUE(Near(tr.position(), {1, 0, 0}));
    EXPECT_TRUE(Near(other->transform().localScale(), {3, 3, 3}));
    EXPECT_EQ(log, (std::vector<std::string>{"after first"}));
    EXPECT_NEAR(tr.position().y, 0.0f, 1e-4f);  // still in the interval
    Run(0.5f);
    EXPECT_TRUE(Near(tr.position(), {1, 5, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"after first", "end", "complete"}));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndKillWithoutStopsWhereItIs) {
    bool completed = false;
    auto a = DOMove(tr, {4, 0, 0}, 1.0f);
    a->OnComplete([&] { completed = true; });
    Run(0.2f);
    // Kill(true) takes effect within the call: the end value is written and OnComplete runs
    // without another frame.
    a->Kill(true);
    EXPECT_TRUE(Near(tr.position(), {4, 0, 0}));
    EXPECT_TRUE(completed);

    completed = false;
    auto b = DOMove(tr, {0, 0, 0}, 1.0f);
    b->OnComplete([&] { completed = true; });
    Run(0.2f);
    // Recorded before Kill, so a jump made by Kill itself would show as well as later movement.
    const glm::vec3 at = tr.position();
    b->Kill();
    Run(0.5f);
    EXPECT_TRUE(Near(tr.position(), at));
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, PauseHoldsAndRestartReplaysFromTheStart) {
    auto t = DOLocalMoveX(tr, 10.0f, 1.0f);
    t->SetEase(Ease::Linear);
    Run(0.3f);
    t->Pause();
    const float held = tr.localPosition().x;
    Run(0.5f);
    EXPECT_FLOAT_EQ(tr.localPosition().x, held);
    // Restart writes the start value at once and also lifts the pause; otherwise the next Run
    // would leave x at 0.
    t->Restart();
    EXPECT_NEAR(tr.localPosition().x, 0.0f, 1e-4f);
    Run(1.05f);
    EXPECT_NEAR(tr.localPosition().x, 10.0f, 1e-4f);
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    bool completed = false;
    auto t = DOMove(tr, {1, 1, 1}, 1.0f);
    t->OnComplete([&] { completed = true; });
    scene.Destroy(go);
    Run(1.5f);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(completed);
    // The system must let go of the tween as well, not just mark it inactive.
    EXPECT_EQ(TweenSystem::Get()->Count(), 0u);
}

TEST_F(TweenTest, EffectsEndWhereTheyStartedAndFullTurnsGoTheLongWay) {
    tr.setLocalPosition({1, 2, 3});
    // The two effects overlap but write different properties, scale and position. At 0.2 s both
    // are under way; at 0.6 s both have ended.
    DOPunchScale(tr, {0.3f, 0.3f, 0.3f}, 0.4f);
    DOShakePosition(tr, 0.5f, {1, 1, 0});
    Run(0.2f);
    EXPECT_FALSE(Near(tr.localPosition(), {1, 2, 3}));
    Run(0.4f);
    EXPECT_TRUE(Near(tr.localPosition(), {1, 2, 3}));
    EXPECT_TRUE(Near(tr.localScale(), {1, 1, 1}));

    // 720 degrees the long way passes through 180 on the way; the short way would not move.
    auto spin = DORotate(tr, {0, 0, 720}, 1.0f, RotateMode::FastBeyond360);
    spin->SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_NEAR(tr.eulerAngles().z, 180.0f, 3.0f);
    Run(0.8f);
    // A full turn may read as 0 or as just under 360. Adding 1 before fmod brings both near 1:
    // 359.9 becomes 0.9.
    EXPECT_NEAR(std::fmod(tr.eulerAngles().z + 1.0f, 360.0f), 1.0f, 0.5f);

    GameObject* hopper = scene.CreateObject("hopper");
    float highest = 0.0f;
    auto jump = DOJump(hopper->transform(), {4, 0, 0}, 2.0f, 1, 1.0f);
    // The jump starts and ends at height 0, so its peak has to be sampled during the flight.
    jump->OnUpdate([&] { highest = std::max(highest, hopper->transform().position().y); });
    Run(1.05f);
    EXPECT_NEAR(highest, 2.0f, 0.05f);
    EXPECT_TRUE(Near(hopper->transform().position(), {4, 0, 0}));
}

TEST_F(TweenTest, DelayedCallWaitsItsDelay) {
    int calls = 0;
    DelayedCall(0.3f, [&] { ++calls; });
    // 0.25 s falls short of the 0.3 s delay, and the next 0.1 s passes it.
    Run(0.25f);
    EXPECT_EQ(calls, 0);
    Run(0.1f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
