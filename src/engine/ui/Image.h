#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

/// A picture on the canvas: a sprite by resource name (empty draws a plain colour quad),
/// tinted by `color`. A filled image draws only `fillAmount` (0..1) of itself, cut
/// horizontally (from the left or right) or radially (a clock hand from the top).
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

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float amount);

    void Deserialize(const nlohmann::json& j) override;

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
