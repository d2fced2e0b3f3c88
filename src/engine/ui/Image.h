#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A picture on the canvas: a sprite by resource name (empty draws a plain colour quad),
/// tinted by `color`. A filled image draws only `fillAmount` (0..1) of itself, cut
/// horizontally (from the left or right) or radially (a clock hand from the top).
///
/// Without a sprite it can be a shape of the UI kit instead of a plain quad: rounded corners,
/// an outline, a shade below it (a button with a shade sinks onto it while held) and a gloss
/// on its upper half. Shapes are triangles on the atlas's white texel, so panels, buttons
/// and text share one draw.
class Image : public ComponentT<Image, Graphic> {
  public:
    static constexpr const char* kTypeName = "Image";

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Radial360 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  ///< horizontal: 0 left, 1 right; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;

    // ---- Shape (plain images only; all lengths in canvas units) ----
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// How far below the shape its shade shows; 0: no shade.
    float shadeOffset = 0.0f;
    glm::vec4 shadeColor{0.0f, 0.0f, 0.0f, 0.3f};
    /// Opacity of a white band over the upper half; 0: none.
    float gloss = 0.0f;
    /// True when any shape field is set.
    bool IsShape() const {
        return sprite.empty() &&
               (cornerRadius > 0.0f || outlineWidth > 0.0f || shadeOffset > 0.0f || gloss > 0.0f);
    }

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float amount);

    void Deserialize(const nlohmann::json& j) override;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
