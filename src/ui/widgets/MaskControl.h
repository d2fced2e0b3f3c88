#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/WidgetTarget.h"

class PageView;

/// The page indicator of a PageView: its object's children are the dots, one a page, and
/// `mask` (the highlight) moves onto the dot of each new page.
/// Template: {"type": "MaskControl", "mask": "Mask", "mypageview": "PageView"} (names or
/// paths, looked up below this object, then below its ancestors).
class MaskControl : public engine::ComponentT<MaskControl> {
  public:
    static constexpr const char* kTypeName = "MaskControl";

    WidgetTarget<engine::RectTransform> mask;  ///< the highlight, found on creation
    WidgetTarget<PageView> mypageview;         ///< found on creation

    void Deserialize(const nlohmann::json& j) override;
    /// Finds the mask and the page view and subscribes to its page changes.
    void Awake() override;
    void OnDestroy() override;
    /// Moves the mask onto dot `index` when there is one.
    void OnPageChanged(int index);

  private:
    int listenerId_ = 0;
};
