/*
 * Checks how SDL events map to pausing, resuming and quitting, with window events and application
 * events leading to the same results.
 */
#include "engine/host/Window.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Window events share one type and differ only in this second field, so both must be set.
SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

SDL_Event Event(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(WindowLifecycle, MinimisingAndTheBackgroundPauseRestoringResumesClosingQuits) {
    // Each outcome is reached in two ways, once by a window event and once by an event type of its
    // own. Resizing and mouse motion stand for events that change nothing.
    const std::pair<SDL_Event, WindowLifecycle> cases[] = {
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowLifecycle::Pause},
        {Event(SDL_APP_WILLENTERBACKGROUND), WindowLifecycle::Pause},
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), WindowLifecycle::Resume},
        {Event(SDL_APP_DIDENTERFOREGROUND), WindowLifecycle::Resume},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE), WindowLifecycle::Quit},
        {Event(SDL_QUIT), WindowLifecycle::Quit},
        {WindowEvent(SDL_WINDOWEVENT_RESIZED), WindowLifecycle::None},
        {Event(SDL_MOUSEMOTION), WindowLifecycle::None},
    };
    for (const auto& [e, expected] : cases)
        EXPECT_EQ(LifecycleOf(e), expected) << e.type << "/" << static_cast<int>(e.window.event);
}

}  // namespace
