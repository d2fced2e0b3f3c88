#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/Item.h"
#include "ui/widgets/WidgetTarget.h"

/// A recycling vertical list beside a ScrollRect: only the rows that can be seen exist as
/// objects (clones of `itemCell`, each named after its data value), and rows that scroll
/// out at one end are reused at the other. Rows are `itemHeight` tall, `spacing` apart,
/// hanging from the top of the content. On Start it shows the numbers 0 to 19.
/// Template: {"type": "ScrollView", "itemCell": "Content/Cell", "spacing": 10,
/// "itemHeight": 50} (the cell is looked up below this object, then below its ancestors).
class ScrollView : public engine::ComponentT<ScrollView> {
  public:
    static constexpr const char* kTypeName = "ScrollView";

    WidgetTarget<Item> itemCell;                 ///< the row template (found on Start)
    engine::Ref<engine::ScrollRect> scrollRect;  ///< on the same object (found on Start)
    engine::Ref<engine::RectTransform> content;  ///< the scroll area's content
    float spacing = 10.0f;
    float totalWidth = 0.0f;   ///< the view's size, canvas units
    float totalHeight = 0.0f;  ///< the view's size, canvas units
    int visibleCount = 0;      ///< rows cloned on Start
    bool isClac = false;       ///< set up and recycling
    int startIndex = 0;        ///< data index of the first row in use
    int lastIndex = 0;         ///< one past the data index of the last row in use
    float itemHeight = 50.0f;
    std::vector<engine::Ref<engine::GameObject>> itemList;     ///< free rows (inactive)
    std::vector<engine::Ref<engine::GameObject>> visibleList;  ///< rows in use, top first
    std::vector<int> allList;                                  ///< the data

    void Deserialize(const nlohmann::json& j) override;
    /// Measures the view, clones the rows and shows the numbers 0 to 19.
    void Start() override;
    /// Recycles at most one row at each end (see the steps in the source).
    void Update() override;
    /// Shows `data` from its start; the content's height fits every row.
    void SetData(const std::vector<int>& data);

  private:
    float RowPitch() const { return itemHeight + spacing; }
    /// A free row, or a new clone of the cell when all are in use (null without a cell).
    engine::GameObject* TakeFreeRow();
    void ReleaseRow(engine::GameObject* row);
    void PlaceRow(engine::GameObject* row, int index);
    engine::GameObject* CloneCell();
};
