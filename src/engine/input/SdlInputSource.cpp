/*
 * Converts SDL mouse and finger events into pointer events in drawable pixels with the origin at
 * the bottom left, and hands queued events to the input system. The translation keeps no state: it
 * returns false for an event it does not use.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL2/SDL_touch.h>

#include <algorithm>

namespace engine {

void SdlInputSource::Poll(std::uint64_t, std::vector<PointerEvent>& out) {
    // The frame number is ignored: whatever has queued up since the last poll belongs to this
    // frame.
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

bool TranslateSdlPointer(const SDL_Event& e, glm::vec2 windowSize, glm::vec2 drawableSize,
                         PointerEvent& out) {
    // Keeps the division below from dividing by zero when the window reports no size.
    const glm::vec2 ws = glm::max(windowSize, glm::vec2(1.0f));
    auto fromWindow = [&](float x, float y) {
        const glm::vec2 k = drawableSize / ws;
        // Scales points to pixels and flips y. With an 800 x 600 window and a 1600 x 1200
        // drawable, (100, 50) becomes (200, 1100).
        return glm::vec2(x * k.x, drawableSize.y - y * k.y);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Skips mouse events SDL made from a finger, which also arrives as a touch.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = PointerKind::Mouse;
            out.action = e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
            out.id = std::max(0, static_cast<int>(e.button.button) - 1);  // left is 0
            out.position =
                fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.kind = PointerKind::Mouse;
            out.action = PointerAction::Move;
            // Motion uses the primary button's id, since InputState ignores mouse events with
            // another id.
            out.id = 0;
            out.position =
                fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            out.kind = PointerKind::Touch;
            out.action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                         : e.type == SDL_FINGERUP ? PointerAction::Up
                                                  : PointerAction::Move;
            // SDL finger ids have 64 bits; keeping the low 31 gives a non-negative int.
            out.id = static_cast<int>(e.tfinger.fingerId & 0x7FFFFFFF);
            // Finger coordinates run from 0 to 1 from the top left, so y 0.25 on 1200 pixels gives
            // 900.
            out.position =
                glm::vec2(e.tfinger.x * drawableSize.x, (1.0f - e.tfinger.y) * drawableSize.y);
            return true;
        default:
            return false;
    }
}

}  // namespace engine
