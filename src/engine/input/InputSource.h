#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

/// Feeds the input system once per frame: the window's events (SDL, later) or a script
/// (ScriptedInput) in headless runs and tests.
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Appends the pointer events of frame `frame` (the scene's frame number) in order.
    virtual void Poll(std::uint64_t frame, std::vector<PointerEvent>& out) = 0;
};

}  // namespace engine
