#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

namespace engine {

/// The pointer state of one frame, built from raw events: touches with their phases and the
/// primary mouse button. Each press and each release is seen for one whole frame: a release
/// that arrives in the frame of its press is held back to the next frame. The first finger
/// (id 0) also drives the mouse, so code that reads only the mouse works with touches too.
class InputState {
  public:
    /// Starts a frame: drops ended touches, makes the rest stationary, clears the one-frame
    /// mouse flags, then applies the events held back from the previous frame.
    void BeginFrame();
    /// Applies this frame's events in order.
    void Apply(const std::vector<PointerEvent>& events);

    const std::vector<Touch>& touches() const { return touches_; }
    bool mouseDown() const { return mouseDown_; }
    bool mouseHeld() const { return mouseHeld_; }
    bool mouseUp() const { return mouseUp_; }
    /// Pixels, origin bottom-left; the last known position.
    glm::vec2 mousePosition() const { return mousePosition_; }
    /// True once any pointer event has been seen (so mousePosition means something).
    bool pointerPresent() const { return pointerPresent_; }

  private:
    void ApplyOne(const PointerEvent& e);
    void ApplyMouse(PointerAction action, glm::vec2 position, const PointerEvent& original);
    Touch* FindTouch(int id);
    bool IsHeldBack(const PointerEvent& e) const;

    std::vector<Touch> touches_;
    std::vector<PointerEvent> heldBack_;
    std::vector<PointerEvent> pending_;
    bool mouseDown_ = false;
    bool mouseHeld_ = false;
    bool mouseUp_ = false;
    glm::vec2 mousePosition_{0.0f};
    bool pointerPresent_ = false;
};

}  // namespace engine
