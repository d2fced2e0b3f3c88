#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// Base of the UI elements that draw: a colour (r, g, b, a in 0..1) and whether the element
/// catches pointer rays. An element catches rays while it is active and enabled, even when
/// fully transparent (an invisible mask still blocks the playfield).
class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

  protected:
    /// Reads "color" and "raycastTarget".
    void DeserializeGraphic(const nlohmann::json& j);
};

}  // namespace engine
