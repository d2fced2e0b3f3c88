/*
 * Loads an image's settings from JSON on top of the shared graphic fields and keeps the fill
 * amount within 0 to 1. Unknown type or fill names and negative lengths raise a TemplateError.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/TemplateFields.h"

namespace engine {

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Deserialize(const nlohmann::json& j) {
    DeserializeGraphic(j);
    sprite = fields::String(j, "sprite", sprite);
    // An absent imageType means Simple, and an absent fillMethod Horizontal, whatever the members
    // held; the other fields fall back to their current values.
    const std::string t = fields::String(j, "imageType", "Simple");
    if (t == "Simple")
        type = Type::Simple;
    else if (t == "Filled")
        type = Type::Filled;
    else
        throw TemplateError("field 'imageType' is not Simple or Filled: " + t);
    const std::string m = fields::String(j, "fillMethod", "Horizontal");
    if (m == "Horizontal")
        fillMethod = FillMethod::Horizontal;
    else if (m == "Radial360")
        fillMethod = FillMethod::Radial360;
    else
        throw TemplateError("field 'fillMethod' is not Horizontal or Radial360: " + m);
    fillOrigin = fields::Int(j, "fillOrigin", fillOrigin);
    fillClockwise = fields::Bool(j, "fillClockwise", fillClockwise);
    // Going through the setter applies its clamp to loaded values too: 1.4 becomes 1.
    setFillAmount(fields::Float(j, "fillAmount", fillAmount_));
    cornerRadius = fields::Float(j, "cornerRadius", cornerRadius);
    outlineWidth = fields::Float(j, "outlineWidth", outlineWidth);
    outlineColor = fields::Color(j, "outlineColor", outlineColor);
    shadeOffset = fields::Float(j, "shadeOffset", shadeOffset);
    shadeColor = fields::Color(j, "shadeColor", shadeColor);
    gloss = fields::Float(j, "gloss", gloss);
    // Zero passes, since it means the feature is off.
    if (cornerRadius < 0.0f || outlineWidth < 0.0f || shadeOffset < 0.0f)
        throw TemplateError("cornerRadius, outlineWidth and shadeOffset cannot be negative");
}

}  // namespace engine
