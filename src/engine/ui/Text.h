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

/// A text label on the canvas: UTF-8 text, font size in canvas units, colour, alignment.
class Text : public ComponentT<Text, Graphic> {
  public:
    static constexpr const char* kTypeName = "Text";

    std::string text;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    void Deserialize(const nlohmann::json& j) override;
    /// Reads an alignment name ("MiddleCenter"); false if unknown.
    static bool ParseAnchor(const std::string& name, TextAnchor& out);
};

}  // namespace engine
