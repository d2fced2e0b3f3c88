#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

/// A scroll area: its own rectangle is the view, and a content element below it (found by
/// child path, "Content" by default) moves under the finger along the enabled axes. While
/// dragged the content is held inside the view (a content smaller than the view sits at the
/// view's left and top). Normalized positions: horizontal 0 = content's left edge at the
/// view's left, 1 = right edges together; vertical 0 = bottom edges together, 1 = top.
/// Template: {"type": "ScrollRect", "content": "Viewport/Content", "horizontal": true,
/// "vertical": false}.
class ScrollRect : public ComponentT<ScrollRect, PointerHandler> {
  public:
    static constexpr const char* kTypeName = "ScrollRect";

    bool horizontal = true;
    bool vertical = true;
    std::string contentPath = "Content";  ///< child path below this object

    void Deserialize(const nlohmann::json& j) override;

    /// The content element, or null when there is none at contentPath.
    RectTransform* content() const;
    /// Uses `rt` as the content instead of the one at contentPath.
    void setContent(RectTransform* rt) { content_ = rt; }
    /// The view's rectangle on the canvas, canvas units.
    Rect viewRect() const;

    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value);
    /// True between the begin and the end of a drag.
    bool dragging() const { return dragging_; }

    bool handlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

  private:
    /// Moves the content so that it covers the view along the enabled axes.
    void KeepContentInView();
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);

    mutable Ref<RectTransform> content_;
    bool dragging_ = false;
    glm::vec2 contentStart_{0.0f};  ///< content pivot on the canvas when the drag began
    glm::vec2 pointerStart_{0.0f};  ///< pointer (pixels) when the drag began
};

}  // namespace engine
