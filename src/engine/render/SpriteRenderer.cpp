/*
 * Loads the sprite name and tint from template JSON, offering the current values as fallbacks.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/TemplateFields.h"

namespace engine {

void SpriteRenderer::Deserialize(const nlohmann::json& j) {
    sprite = fields::String(j, "sprite", sprite);
    color = fields::Color(j, "color", color);
}

}  // namespace engine
