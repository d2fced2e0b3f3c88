#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

/// How the canvas is scaled to the screen.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  ///< blend of width and height scale by matchWidthOrHeight (log space)
    Expand,              ///< the whole reference area stays visible (smaller of the two scales)
    Shrink,              ///< the reference area fills the screen (larger of the two scales)
};

/// The root of a UI tree. Its children are laid out in canvas units: the reference
/// resolution (720 x 1280, portrait) scaled to the Screen, so one canvas unit is
/// scaleFactor() pixels. The canvas covers the whole screen; its size in canvas units is the
/// screen size divided by the scale factor.
class Canvas : public ComponentT<Canvas> {
  public:
    static constexpr const char* kTypeName = "Canvas";

    glm::vec2 referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;  ///< 0 = width, 1 = height (MatchWidthOrHeight only)
    int sortingOrder = 0;             ///< canvases with a higher order draw (and catch) on top

    void Deserialize(const nlohmann::json& j) override;

    /// Pixels per canvas unit for the current Screen.
    float scaleFactor() const;
    /// The canvas size in canvas units for the current Screen.
    glm::vec2 size() const;

    /// The outermost canvas above (or on) `go`, or null when it is not in a canvas.
    static Canvas* RootCanvasOf(const GameObject* go);
};

}  // namespace engine
