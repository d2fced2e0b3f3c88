/*
 * Drives coroutines through a scene's clock in fixed steps and checks when they resume, when they
 * stop and how many stay registered. StartCoroutine runs a Routine up to its first co_await; later
 * frames, made by Tick or RunFor, resume it. Ticker records progress in ticks and frames, which
 * the tests compare with the elapsed time. A separate test covers the random source's ranges and
 * repeatability.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"

using namespace engine;

namespace {

class Ticker : public ComponentT<Ticker> {
  public:
    static constexpr const char* kTypeName = "Ticker";
    // Has no end of its own: it runs until it is stopped by name or its object is disabled or
    // destroyed.
    Routine Every(float seconds) {
        for (;;) {
            co_await WaitForSeconds{seconds};
            ticks.push_back(scene().time().time);
        }
    }
    Routine TwoFrames() {
        ++frames;
        co_await WaitForFrame{};
        ++frames;
        co_await WaitForFrame{};
        ++frames;
    }
    std::vector<double> ticks;
    int frames = 0;
};

class RoutineTest : public ::testing::Test {
  protected:
    Scene scene;
    // Must stay below scene, which it uses, because members are initialised in declaration order.
    Ticker* t = scene.CreateObject("t")->AddComponent<Ticker>();
};

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFirstFrameAfterTheWait) {
    t->StartCoroutine("tick", t->Every(0.1f));
    // Five frames of 0.02 make one wait of 0.1, so one second gives ten ticks.
    scene.RunFor(1.0f, 0.02f);
    ASSERT_EQ(t->ticks.size(), 10u);
    EXPECT_NEAR(t->ticks[0], 0.1, 1e-6);
    EXPECT_NEAR(t->ticks[9], 1.0, 1e-6);
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    t->StartCoroutine(t->TwoFrames());
    EXPECT_EQ(t->frames, 1);
    scene.Tick(0.01f);
    EXPECT_EQ(t->frames, 2);
    scene.Tick(0.01f);
    EXPECT_EQ(t->frames, 3);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByNameEndsOnlyThatRoutine) {
    t->StartCoroutine("a", t->Every(0.1f));
    t->StartCoroutine("b", t->Every(0.1f));
    scene.RunFor(0.25f, 0.05f);
    t->StopCoroutine("a");
    const auto before = t->ticks.size();
    // Both routines have ticked at about 0.1 and 0.2, giving four; the next run adds 0.3 and 0.4
    // from "b".
    EXPECT_EQ(before, 4u);
    scene.RunFor(0.2f, 0.05f);
    EXPECT_EQ(t->ticks.size(), before + 2);  // only "b" goes on
    EXPECT_EQ(scene.routines().Count(t, "a"), 0u);
    EXPECT_EQ(scene.routines().Count(t, "b"), 1u);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheObjectEndsItsRoutines) {
    t->StartCoroutine("a", t->Every(0.1f));
    t->gameObject()->SetActive(false);
    scene.RunFor(0.5f, 0.05f);
    // Reactivating doesn't revive the routine: disabling ended it rather than pausing it.
    t->gameObject()->SetActive(true);
    scene.RunFor(0.5f, 0.05f);
    EXPECT_TRUE(t->ticks.empty());
    EXPECT_EQ(scene.routines().Count(), 0u);

    t->StartCoroutine("a", t->Every(0.1f));
    scene.Destroy(t->gameObject());
    scene.RunFor(0.5f, 0.05f);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, InvokeCallsBackAfterItsDelayAndCanBeCancelled) {
    int calls = 0;
    t->Invoke("later", 0.3f, [&] { ++calls; });
    // Adding 100 makes a wrong call stand out: the final count would be 101 instead of 1.
    t->Invoke("never", 0.3f, [&] { calls += 100; });
    t->StopCoroutine("never");
    scene.RunFor(0.25f, 0.05f);
    EXPECT_EQ(calls, 0);
    scene.RunFor(0.1f, 0.05f);
    EXPECT_EQ(calls, 1);
}

TEST(RandomSource, IntegerRangesExcludeTheUpperEndFloatRangesIncludeBoth) {
    Random r(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        // Range(1, 4) can give 1, 2 or 3; seeing both ends rules out a range that is too narrow.
        sawLow |= v == 1;
        sawHigh |= v == 3;
        const float f = r.Range(0.5f, 0.75f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Range(5, 5), 5);
    // Equal seeds must give equal sequences.
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
