/*
 * Builds a frame's touches and mouse flags from raw pointer events. BeginFrame must run before
 * Apply: it ages the last frame's state and replays the events held back, so that these precede
 * the new ones. Both feed ApplyOne, which updates the touch list and passes finger 0 on to the
 * mouse logic. A finger pressed and lifted in frame 5 is Began in 5, Ended in 6 and gone in 7.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace engine {

void InputState::BeginFrame() {
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended ||
                                             t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    mouseDown_ = false;
    mouseUp_ = false;
    // Replaying can hold events back again, so the list is moved out first; the loop would
    // otherwise append to the vector it walks.
    pending_.swap(heldBack_);
    heldBack_.clear();
    for (const PointerEvent& e : pending_) ApplyOne(e);
    pending_.clear();
}

void InputState::Apply(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) ApplyOne(e);
}

Touch* InputState::FindTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

// Once one event of a pointer is held back, its later events of the frame wait too.
bool InputState::IsHeldBack(const PointerEvent& e) const {
    return std::any_of(heldBack_.begin(), heldBack_.end(),
                       [&](const PointerEvent& h) { return h.kind == e.kind && h.id == e.id; });
}

void InputState::ApplyOne(const PointerEvent& e) {
    pointerPresent_ = true;
    if (IsHeldBack(e)) {
        heldBack_.push_back(e);
        return;
    }
    if (e.kind == PointerKind::Mouse) {
        ApplyMouse(e.action, e.position, e);
        return;
    }
    Touch* t = FindTouch(e.id);
    const bool endsNow = e.action == PointerAction::Up || e.action == PointerAction::Cancel;
    // Ending the touch now would overwrite Began before the game could see it.
    if (t && t->phase == TouchPhase::Began && endsNow) {
        heldBack_.push_back(e);
        return;
    }
    switch (e.action) {
        case PointerAction::Down:
            if (t) break;  // already down
            touches_.push_back({e.id, e.position, glm::vec2(0.0f), TouchPhase::Began});
            break;
        case PointerAction::Move:
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
            // Deltas add up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A touch that moves in its first frame stays Began, so the press is not lost; the
            // delta still records the move.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            break;
        case PointerAction::Up:
        case PointerAction::Cancel:
            if (!t) break;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            break;
    }
    // A finger release held back above has already returned, so the mouse sees it in the same
    // later frame as the touch does.
    if (e.id == 0) ApplyMouse(e.action, e.position, e);
}

void InputState::ApplyMouse(PointerAction action, glm::vec2 position,
                            const PointerEvent& original) {
    if (original.kind == PointerKind::Mouse && original.id != 0) return;  // primary button only
    const bool endsNow = action == PointerAction::Up || action == PointerAction::Cancel;
    if (endsNow && mouseDown_) {
        // Only mouse events are queued here: a finger's event has already changed its touch, and a
        // replay would apply it twice.
        if (original.kind == PointerKind::Mouse) heldBack_.push_back(original);
        return;
    }
    // Set after the hold-back check, so a delayed release does not move the pointer early.
    mousePosition_ = position;
    switch (action) {
        case PointerAction::Down:
            // A second press while held, say a finger joining the mouse button, moves the pointer
            // but raises no new mouseDown.
            if (!mouseHeld_) {
                mouseHeld_ = true;
                mouseDown_ = true;
            }
            break;
        case PointerAction::Move:
            break;
        case PointerAction::Up:
        case PointerAction::Cancel:
            if (mouseHeld_) {
                mouseHeld_ = false;
                mouseUp_ = true;
            }
            break;
    }
}

}  // namespace engine
