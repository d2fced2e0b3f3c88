/*
 * Loads the fields shared by drawing elements, for derived classes' own Deserialize to call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/TemplateFields.h"

namespace engine {

void Graphic::DeserializeGraphic(const nlohmann::json& j) {
    color = fields::Color(j, "color", color);
    raycastTarget = fields::Bool(j, "raycastTarget", raycastTarget);
}

}  // namespace engine
