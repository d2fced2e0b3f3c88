/*
 * Feeds scripted presses, moves and releases into the input system and reads them back through the
 * static Input calls, as game code would. The script is keyed by the scene's frame number, with
 * the first tick as frame 1. Events are therefore queued first, and each tick then makes one
 * frame's state readable. Touch scripts also drive mouse button 0, while mouse scripts produce no
 * touches.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
  protected:
    InputTest() {
        auto s = std::make_unique<ScriptedInput>();
        // Kept before ownership moves to the input system; the pointer is good only while that
        // system keeps this source.
        script = s.get();
        InputSystem::Get()->setSource(std::move(s));
    }
    void Frame() { scene.Tick(1.0f / 60.0f); }

    Scene scene;
    ScriptedInput* script = nullptr;
};

TEST_F(InputTest, AFingerGoesThroughBeganStationaryMovedEndedAndDrivesTheMouse) {
    script->setKind(PointerKind::Touch);
    // Nothing is scripted for frame 2, so the held finger reads as stationary there.
    script->Press(1, {100, 200});
    script->Move(3, {110, 220});
    script->Release(4, {110, 220});

    Frame();  // 1
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Frame();  // 2
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Frame();  // 3
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The movement since the previous frame: (110, 220) less (100, 200).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 20));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(110, 220, 0));

    Frame();  // 4
    // A finished touch is still listed in the frame it ends, so its last phase can be read; it is
    // gone one frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    Frame();  // 5
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(script->idle());
}

TEST_F(InputTest, ACanceledTouchReportsCanceledAndReleasesTheMouse) {
    script->setKind(PointerKind::Touch);
    script->Press(1, {5, 5});
    script->Cancel(2, {5, 5});
    Frame();
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // A cancel must let go of the button like a normal release, or the mouse would stay held with
    // no finger down.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AReleaseInThePressFrameIsSeenOnTheNextFrameForMouseAndTouch) {
    for (PointerKind kind : {PointerKind::Mouse, PointerKind::Touch}) {
        SCOPED_TRACE(kind == PointerKind::Mouse ? "mouse" : "touch");
        // The script takes absolute frame numbers and each round uses three frames, so the start
        // is worked out anew: frame 1 for the mouse, frame 4 for the touch.
        const std::uint64_t f = scene.time().frameCount + 1;
        script->setKind(kind);
        script->Press(f, {1, 2});
        // Both events fall in one frame, but the release is reported a frame later. Code that
        // polls once per frame thus sees the press and the release separately.
        script->Release(f, {1, 2});
        Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        Frame();
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        Frame();
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
    }
}

TEST_F(InputTest, TheMouseStandsInForTheFingerWithoutTouches) {
    script->Press(1, {30, 40});
    script->Release(3, {30, 40});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The pointer acts as button 0 only.
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec3(30, 40, 0));
}

TEST_F(InputTest, QueuedTapsPlayOneAfterAnotherFromTheNextFrame) {
    Frame();
    Frame();  // taps queued now start at frame 3
    script->Tap({10, 10});
    script->Tap({20, 20});
    struct Seen {
        bool down, up;
        float x;
    };
    // Each tap takes two frames: down on 3 and up on 4, then down on 5 and up on 6. Frame 7 has no
    // event, and the position stays where the last tap was.
    const Seen expected[] = {{true, false, 10},
                             {false, true, 10},
                             {true, false, 20},
                             {false, true, 20},
                             {false, false, 20}};
    for (const Seen& e : expected) {
        Frame();
        SCOPED_TRACE(scene.time().frameCount);
        EXPECT_EQ(Input::GetMouseButtonDown(0), e.down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), e.up);
        EXPECT_FLOAT_EQ(Input::mousePosition().x, e.x);
    }
}

TEST(InputWithoutSystemTest, ASceneWithoutInputReadsNoPointer) {
    Scene scene;
    scene.Tick(0.02f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Asking for a touch when there are none gives one with finger id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

}  // namespace
