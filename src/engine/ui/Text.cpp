/*
 * Fills a label from its template, starting with the shared graphic fields, and rejects values it
 * cannot use by throwing a TemplateError. Fields are assigned as they are read, so a throw leaves
 * the earlier ones already changed.
 */
#include "engine/ui/Text.h"

#include <array>
#include <utility>

#include "engine/scene/TemplateFields.h"

namespace engine {

bool Text::ParseAnchor(const std::string& name, TextAnchor& out) {
    static constexpr std::array<std::pair<const char*, TextAnchor>, 9> kNames{{
        {"UpperLeft", TextAnchor::UpperLeft},
        {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},
        {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter},
        {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},
        {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    }};
    // The match is exact and case-sensitive; on failure out keeps its old value.
    for (const auto& [n, a] : kNames) {
        if (name == n) {
            out = a;
            return true;
        }
    }
    return false;
}

void Text::Deserialize(const nlohmann::json& j) {
    DeserializeGraphic(j);
    text = fields::String(j, "text", text);
    fontSize = fields::Int(j, "fontSize", fontSize);
    // Checks the resulting value, so a bad size already in the object is caught even when the
    // template omits the field.
    if (fontSize <= 0) throw TemplateError("field 'fontSize' must be positive");
    // Without the field, alignment goes back to MiddleCenter, whereas the other fields read here
    // keep their current values.
    const std::string a = fields::String(j, "alignment", "MiddleCenter");
    if (!ParseAnchor(a, alignment))
        throw TemplateError("field 'alignment' is not a known alignment: " + a);
    outlineWidth = fields::Float(j, "outlineWidth", outlineWidth);
    if (outlineWidth < 0.0f) throw TemplateError("field 'outlineWidth' cannot be negative");
    outlineColor = fields::Color(j, "outlineColor", outlineColor);
    shadowOffset = fields::Vec2(j, "shadowOffset", shadowOffset);
    shadowColor = fields::Color(j, "shadowColor", shadowColor);
}

}  // namespace engine
