/*
 * Checks how raw SDL events become pointer events, and that queued pointer events leave the source
 * once. Mouse and finger input must end in one space, drawable pixels with y growing upward,
 * although SDL gives mouse positions in window units and fingers as fractions, both measured from
 * the top left.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

const glm::vec2 kWindow{360, 640};     // points
const glm::vec2 kDrawable{720, 1280};  // pixels (a 2x display)

TEST(SdlInputSource, AMouseButtonBecomesAPointerInDrawablePixelsFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 90;
    e.button.y = 160;
    PointerEvent p;
    ASSERT_TRUE(TranslateSdlPointer(e, kWindow, kDrawable, p));
    EXPECT_EQ(p.kind, PointerKind::Mouse);
    EXPECT_EQ(p.action, PointerAction::Down);
    EXPECT_EQ(p.id, 0);
    // The 2x display turns (90, 160) points into (180, 320) pixels, and the flip makes y 1280 -
    // 320 = 960.
    EXPECT_EQ(p.position, glm::vec2(180, 1280 - 320));
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_RIGHT;
    ASSERT_TRUE(TranslateSdlPointer(e, kWindow, kDrawable, p));
    EXPECT_EQ(p.action, PointerAction::Up);
    // The id tells the buttons apart, 0 for left and 2 for right.
    EXPECT_EQ(p.id, 2);
}

TEST(SdlInputSource, FingersComeAsFractionsOfTheWindowAndKeepTheirIds) {
    SDL_Event e{};
    e.type = SDL_FINGERMOTION;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    PointerEvent p;
    ASSERT_TRUE(TranslateSdlPointer(e, kWindow, kDrawable, p));
    EXPECT_EQ(p.kind, PointerKind::Touch);
    EXPECT_EQ(p.action, PointerAction::Move);
    EXPECT_EQ(p.id, 7);
    // x is 0.25 * 720 = 180 and y is (1 - 0.75) * 1280 = 320.
    EXPECT_EQ(p.position, glm::vec2(180, 320));
}

TEST(SdlInputSource, MouseEventsMadeUpFromFingersAndOtherEventsAreDropped) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL puts this id on mouse events it makes from touches; letting them through would report
    // one finger twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    PointerEvent p;
    EXPECT_FALSE(TranslateSdlPointer(e, kWindow, kDrawable, p));
    e.type = SDL_MOUSEMOTION;
    e.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslateSdlPointer(e, kWindow, kDrawable, p));
    e.type = SDL_KEYDOWN;
    EXPECT_FALSE(TranslateSdlPointer(e, kWindow, kDrawable, p));
}

TEST(SdlInputSource, QueuedEventsGoToTheNextPollOnce) {
    SdlInputSource source;
    source.Push({PointerKind::Mouse, PointerAction::Down, 0, {1, 2}});
    source.Push({PointerKind::Mouse, PointerAction::Up, 0, {1, 2}});
    std::vector<PointerEvent> out;
    source.Poll(1, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1].action, PointerAction::Up);
    out.clear();
    source.Poll(2, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
