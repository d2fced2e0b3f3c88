/*
 * Derives the pixels per canvas unit, and from that the canvas size in units, from the Screen at
 * each call, so a resized screen takes effect without any update step. Deserialize refuses a
 * reference resolution that is zero or negative because scaleFactor divides by it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"

namespace engine {

void Canvas::Deserialize(const nlohmann::json& j) {
    referenceResolution = fields::Vec2(j, "referenceResolution", referenceResolution);
    // An absent mode selects Expand, whatever the member held before.
    const std::string mode = fields::String(j, "screenMatchMode", "Expand");
    if (mode == "MatchWidthOrHeight")
        screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    else if (mode == "Expand")
        screenMatchMode = ScreenMatchMode::Expand;
    else if (mode == "Shrink")
        screenMatchMode = ScreenMatchMode::Shrink;
    else
        throw TemplateError("field 'screenMatchMode' is not a known mode: " + mode);
    matchWidthOrHeight = fields::Float(j, "matchWidthOrHeight", matchWidthOrHeight);
    sortingOrder = fields::Int(j, "sortingOrder", sortingOrder);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        throw TemplateError("field 'referenceResolution' must be positive");
}

float Canvas::scaleFactor() const {
    const float sx = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float sy = static_cast<float>(Screen::height()) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(sx, sy);
        case ScreenMatchMode::Shrink:
            return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives sx^(1-t) * sy^t, so opposite scales cancel: 2 and 0.5 at t = 0.5
    // give 1, where a plain average would give 1.25.
    return std::exp2(std::log2(sx) * (1.0f - t) + std::log2(sy) * t);
}

glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

Canvas* Canvas::RootCanvasOf(const GameObject* go) {
    Canvas* found = nullptr;
    // The walk goes on past the first canvas found, so with nested canvases the last match,
    // nearest the root, wins.
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine
