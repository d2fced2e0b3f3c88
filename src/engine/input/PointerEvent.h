#pragma once

#include <glm/glm.hpp>

namespace engine {

/// Where a pointer event comes from: the desktop mouse or a finger.
enum class PointerKind { Mouse, Touch };

/// What the pointer did.
enum class PointerAction { Down, Move, Up, Cancel };

/// One raw pointer event an input source delivers for a frame. `id` is the finger id for
/// touches and the button (0 = primary) for the mouse; positions are pixels, origin
/// bottom-left.
struct PointerEvent {
    PointerKind kind = PointerKind::Mouse;
    PointerAction action = PointerAction::Down;
    int id = 0;
    glm::vec2 position{0.0f};
};

}  // namespace engine
