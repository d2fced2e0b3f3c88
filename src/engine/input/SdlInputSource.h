#pragma once

#include <SDL2/SDL_events.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

/// The window's pointer: the window's event pump pushes the SDL mouse and finger events it
/// sees, and the input system takes them at the start of the next frame.
class SdlInputSource : public InputSource {
  public:
    /// Queues one event for the next frame.
    void Push(const PointerEvent& e) { queue_.push_back(e); }
    void Poll(std::uint64_t frame, std::vector<PointerEvent>& out) override;

  private:
    std::vector<PointerEvent> queue_;
};

/// Turns an SDL mouse or finger event into a pointer event in drawable pixels with the
/// origin bottom-left (mouse positions come in window points from the top-left, fingers as
/// fractions of the window). The mouse events SDL makes up from fingers are dropped, so a
/// touch counts once. False if the event is not a pointer event.
bool TranslateSdlPointer(const SDL_Event& e, glm::vec2 windowSize, glm::vec2 drawableSize,
                         PointerEvent& out);

}  // namespace engine
