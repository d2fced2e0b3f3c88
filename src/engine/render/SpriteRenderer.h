#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

/// A picture placed in the 3D scene (not on the canvas): a sprite by resource name, tinted
/// by `color`. Headless runs keep it as plain data.
/// Template: {"type": "SpriteRenderer", "sprite": "Effect/fever_0", "color": "#FFFFFF"}.
class SpriteRenderer : public ComponentT<SpriteRenderer> {
  public:
    static constexpr const char* kTypeName = "SpriteRenderer";

    std::string sprite;
    glm::vec4 color{1.0f};

    void Deserialize(const nlohmann::json& j) override;
};

}  // namespace engine
