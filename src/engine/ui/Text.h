#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// Where text sits inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// A text label on the canvas: UTF-8 text, font size in canvas units, colour, alignment, and
/// optionally an outline and a drop shadow (lengths in canvas units) so that it reads on any
/// background.
class Text : public ComponentT<Text, Graphic> {
  public:
    static constexpr const char* kTypeName = "Text";

    std::string text;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Where the shadow sits relative to the text; (0, 0): no shadow.
    glm::vec2 shadowOffset{0.0f};
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};

    void Deserialize(const nlohmann::json& j) override;
    /// Reads an alignment name ("MiddleCenter"); false if unknown.
    static bool ParseAnchor(const std::string& name, TextAnchor& out);
};

}  // namespace engine
