#pragma once

#include <glm/glm.hpp>

namespace engine {

/// What a finger did in this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during a frame. Positions are in pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};  ///< movement since the previous frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
