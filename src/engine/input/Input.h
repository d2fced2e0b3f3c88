#pragma once

#include <glm/glm.hpp>

#include "engine/input/Touch.h"

namespace engine {

/// What the game reads of the pointer in the current frame of the current scene. All zero
/// when the scene has no input system. Positions are pixels, origin bottom-left.
class Input {
  public:
    /// Fingers on the screen this frame (none on the desktop, where the mouse stands in).
    static int touchCount();
    /// The i-th touch of this frame; a default Touch when i is out of range.
    static Touch GetTouch(int index);
    /// The button (0 = primary) went down in this frame.
    static bool GetMouseButtonDown(int button);
    /// The button is held (including the frame it went down).
    static bool GetMouseButton(int button);
    /// The button was released in this frame.
    static bool GetMouseButtonUp(int button);
    /// The last known pointer position as (x, y, 0).
    static glm::vec3 mousePosition();
};

}  // namespace engine
