// No exception leaves a frame: a callback that throws stops there, is logged once with its
// component class and object path, and the frame goes on for everything else.
#include "engine/scene/FaultGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsFixture.h"
#include "engine/tween/Tweens.h"
#include "support/LogCapture.h"

namespace {

// TweenCompletion differs from the rest: it is a lambda handed to a tween, not a method of the
// component.
enum class Throws { Start, FixedUpdate, Update, LateUpdate, OnCollisionEnter, TweenCompletion };

/// Throws from the callback it is told to.
class Thrower : public engine::ComponentT<Thrower> {
  public:
    // The log assertions look for this name in front of the callback's name, as in
    // "Thrower.Start".
    static constexpr const char* kTypeName = "Thrower";
    Throws where = Throws::Update;
    void Start() override {
        if (where == Throws::Start) throw std::runtime_error("bad start");
        // Here Start itself returns normally. The throw comes when the 0.05 s tween ends, well
        // inside the test's run, from a lambda that has no component of its own. The expected text
        // for this case therefore holds only the message.
        if (where == Throws::TweenCompletion)
            engine::DOMove(transform(), {0, 1, 0}, 0.05f)->OnComplete([] {
                throw std::runtime_error("bad completion");
            });
    }
    void FixedUpdate() override {
        if (where == Throws::FixedUpdate) throw std::runtime_error("bad fixed step");
    }
    void Update() override {
        if (where == Throws::Update) throw std::runtime_error("bad update");
    }
    void LateUpdate() override {
        // An int has no what(), so the expected log line carries general wording in place of a
        // message.
        if (where == Throws::LateUpdate) throw 42;  // not even a std::exception
    }
    void OnCollisionEnter(const engine::Collision&) override {
        if (where == Throws::OnCollisionEnter) throw std::runtime_error("bad contact");
    }
};

/// Counts its frames: the frame goes on after a fault.
class Counter : public engine::ComponentT<Counter> {
  public:
    static constexpr const char* kTypeName = "Counter";
    int updates = 0;
    void Update() override { ++updates; }
};

struct FaultCase {
    const char* name;
    Throws where;
    // Looked for as a substring of the whole log, so it need not hold the full line.
    const char* logged;  ///< the one log line's start
};

class FaultGuardTest : public physicstest::PhysicsTest,
                       public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultGuardTest, AThrowingCallbackIsLoggedOnceAndTheFrameGoesOn) {
    testsupport::LogCapture log;
    Ground();
    engine::GameObject* holder = scene.CreateObject("Holder");
    // Starts above the ground so that it falls onto it during the run; the OnCollisionEnter case
    // needs that contact.
    engine::GameObject* ball = Ball("Ball", {0, 0.6f, 0}, 0.5f);
    // Gives the logged path its two levels, "Holder/Ball"; true keeps the ball's world position.
    ball->SetParent(holder, true);
    // Setting the field after AddComponent is early enough even for the Start case, because Start
    // waits for the first Tick.
    ball->AddComponent<Thrower>()->where = GetParam().where;
    // Made after the ball, so its Update comes later in the same pass. A throw that cut the pass
    // short would leave its count below 60.
    Counter* counter = scene.CreateObject("After")->AddComponent<Counter>();

    const int frames = 60;
    for (int i = 0; i < frames; ++i) ASSERT_NO_THROW(scene.Tick(kStep));

    EXPECT_EQ(counter->updates, frames) << "every frame ran to its end";
    // Only a lower bound, since the number of throws depends on the callback: Update can throw on
    // many frames, the tween completes once.
    EXPECT_GE(scene.FaultCount(), 1u);
    const std::string text = log.Text();
    const std::string line = GetParam().logged;
    const auto first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    // Searches again from one character past the first match; a second hit would mean a repeated
    // fault was logged again.
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "logged once\n" << text;
}

// The lambda at the end names each test after its case, so a failure shows the callback and not an
// index.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfCallback, FaultGuardTest,
    ::testing::Values(
        FaultCase{"Start", Throws::Start, "Thrower.Start on \"Holder/Ball\" threw: bad start"},
        FaultCase{"FixedUpdate", Throws::FixedUpdate,
                  "Thrower.FixedUpdate on \"Holder/Ball\" threw: bad fixed step"},
        FaultCase{"Update", Throws::Update, "Thrower.Update on \"Holder/Ball\" threw: bad update"},
        FaultCase{"LateUpdate", Throws::LateUpdate,
                  "Thrower.LateUpdate on \"Holder/Ball\" threw: an exception that is not"},
        FaultCase{"OnCollisionEnter", Throws::OnCollisionEnter,
                  "Thrower.OnCollisionEnter on \"Holder/Ball\" threw: bad contact"},
        FaultCase{"TweenCompletion", Throws::TweenCompletion, "threw: bad completion"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
