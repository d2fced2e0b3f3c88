#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The placement of a UI element inside its parent's rectangle, in canvas units (see
/// Canvas). Anchors are fractions of the parent's rectangle; with both anchors equal the
/// element has a fixed size (sizeDelta), with them apart it stretches and sizeDelta is added
/// to the anchored span. The pivot (a fraction of the element) sits at the anchor point
/// (the pivot-weighted blend of the two anchors) plus anchoredPosition. The object's
/// Transform adds its local scale (x, y) and rotation about z, around the pivot.
/// An object on a Canvas covers the whole canvas whatever its fields say.
class RectTransform : public ComponentT<RectTransform> {
  public:
    static constexpr const char* kTypeName = "RectTransform";

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    void Deserialize(const nlohmann::json& j) override;

    /// Anchors at the parent's corners with no offsets: the element fills its parent.
    void SetStretch();

    /// The element's rectangle in its own space (origin at the pivot), canvas units.
    Rect rect() const;
    /// Local-to-canvas mapping (2D affine, canvas units, origin bottom-left of the canvas).
    glm::mat3 localToCanvas() const;
    /// The bounding rectangle on the canvas, canvas units.
    Rect canvasRect() const;
    /// The bounding rectangle on the screen, pixels, origin bottom-left.
    Rect screenRect() const;
    /// Where the pivot sits on the canvas, canvas units.
    glm::vec2 canvasPivot() const;
    /// Moves the element (through anchoredPosition) so that its pivot sits at `canvasPoint`;
    /// left as it is when its parent is scaled to nothing.
    void SetCanvasPivot(glm::vec2 canvasPoint);
    /// True if the screen point (pixels) lies inside the element, rotation and scale included.
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
};

}  // namespace engine
