#pragma once

#include <vector>

#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/WidgetEvent.h"

/// A horizontal page view: sits beside a ScrollRect whose content's children are the
/// pages. When a drag ends it picks the page nearest the released position (pushed further
/// by `sensitivity` in the direction of the drag; on a tie the left page), raises
/// OnPageChange if that page is new, and glides there: each frame the position moves
/// towards the page by the fraction `startTime` x `smooting` until that reaches 1.
/// Template: {"type": "PageView", "smooting": 1, "sensitivity": 0.3}.
class PageView : public engine::ComponentT<PageView, engine::PointerHandler> {
  public:
    static constexpr const char* kTypeName = "PageView";

    engine::Ref<engine::ScrollRect> rect;  ///< the scroll area on the same object (on Start)
    std::vector<float> posList;            ///< each page's horizontal position, 0..1
    bool isDrag = false;
    bool stopMove = true;
    float targetHorizontal = 0.0f;
    float startDragHorizontal = 0.0f;
    float startTime = 0.0f;  ///< seconds since the glide began
    float smooting = 1.0f;   ///< glide speed: it ends after 1 / smooting seconds
    float sensitivity = 0.3f;
    WidgetEvent<int> OnPageChange;  ///< the new page's index
    int currentPageIndex = 0;

    void Deserialize(const nlohmann::json& j) override;
    /// Takes the scroll area and works out the page positions.
    void Start() override;
    void Update() override;

    bool handlesDrag() const override { return true; }
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

    /// Index of the page whose position is nearest `position` (the first on a tie).
    int NearestPage(float position) const;
};
