/*
 * Shows a long list of numbers through a small set of row objects that are reused while scrolling.
 * Start measures the view, clones the rows into the free list and fills them through SetData;
 * Update then moves rows between the free and visible lists as the content scrolls. Row i of
 * visibleList shows entry startIndex + i of allList, and lastIndex is one past the last entry
 * shown. SetData relies on the sizes measured in Start, and Start puts in its own numbers, so a
 * caller's data has to come afterwards.
 */
#include "ui/widgets/ScrollView.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <numeric>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"

namespace {
constexpr int kDefaultRows = 20;
}

void ScrollView::Deserialize(const nlohmann::json& j) {
    itemCell.path = engine::fields::String(j, "itemCell", itemCell.path);
    spacing = engine::fields::Float(j, "spacing", spacing);
    itemHeight = engine::fields::Float(j, "itemHeight", itemHeight);
}

void ScrollView::Start() {
    itemCell.Resolve(*gameObject());
    scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
    content = scrollRect ? scrollRect->content() : nullptr;
    const auto* own = gameObject()->GetComponent<engine::RectTransform>();
    if (!itemCell.get() || !content || !own) {
        spdlog::warn("ScrollView on {}: needs a row '{}' with Item, a ScrollRect with content",
                     gameObject()->name(), itemCell.path);
        return;
    }
    const engine::Rect view = own->rect();
    totalHeight = view.height();
    totalWidth = view.width();
    // A view 400 high with a pitch of 60 gives ceil(6.67) + 1 = 8 rows; the extra one covers the
    // moment when the top and bottom rows are both cut off.
    visibleCount = static_cast<int>(std::ceil(totalHeight / RowPitch())) + 1;
    for (int i = 0; i < visibleCount; ++i)
        if (engine::GameObject* row = CloneCell()) itemList.emplace_back(row);
    isClac = true;
    std::vector<int> data(kDefaultRows);
    std::iota(data.begin(), data.end(), 0);
    SetData(data);
}

engine::GameObject* ScrollView::CloneCell() {
    Item* cell = itemCell.get();
    engine::RectTransform* parent = content.get();
    if (!cell || !parent) return nullptr;
    engine::GameObject* row = scene().Instantiate(*cell->gameObject(), parent->gameObject());
    if (!row) return nullptr;
    if (auto* rt = row->GetComponent<engine::RectTransform>()) {
        // Anchors and pivot at the top centre make a row's anchored y the distance of its top edge
        // from the top of the content, which PlaceRow counts on.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1.0f};
    }
    row->transform().setLocalScale(glm::vec3(1.0f));
    row->SetActive(false);
    return row;
}

engine::GameObject* ScrollView::TakeFreeRow() {
    // References whose row object no longer exists are dropped on the way.
    while (!itemList.empty()) {
        engine::GameObject* row = itemList.back().get();
        itemList.pop_back();
        if (row) return row;
    }
    return CloneCell();  // scrolled faster than rows came free
}

void ScrollView::ReleaseRow(engine::GameObject* row) {
    if (!row) return;
    row->SetActive(false);
    itemList.emplace_back(row);
}

void ScrollView::PlaceRow(engine::GameObject* row, int index) {
    // Down is negative: at a pitch of 60, row 3 sits at y = -180.
    if (auto* rt = row->GetComponent<engine::RectTransform>())
        rt->anchoredPosition = {0.0f, -static_cast<float>(index) * RowPitch()};
}

void ScrollView::SetData(const std::vector<int>& data) {
    for (auto& row : visibleList) ReleaseRow(row.get());
    visibleList.clear();
    allList = data;
    const int count = static_cast<int>(allList.size());
    startIndex = 0;
    // A list longer than the clones starts with one row fewer, leaving a spare for the first
    // scroll step: 7 of 8 rows at a pitch of 60 already span a view of 400.
    const int rows = count > visibleCount ? visibleCount - 1 : count;
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = TakeFreeRow();
        if (!row) break;
        row->setName(std::to_string(i));
        row->SetActive(true);
        PlaceRow(row, i);
        visibleList.emplace_back(row);
    }
    lastIndex = static_cast<int>(visibleList.size());
    for (int i = 0; i < static_cast<int>(visibleList.size()); ++i)
        visibleList[static_cast<std::size_t>(i)]->setName(
            std::to_string(allList[static_cast<std::size_t>(i)]));
    if (engine::RectTransform* c = content.get()) {
        // The last row has no gap below it, so 20 rows at a pitch of 60 with spacing 10 need 1190.
        const float height = static_cast<float>(count) * RowPitch() - spacing;
        // Adding the difference, not assigning the height, also works when the anchors stretch the
        // content, as sizeDelta is then relative to the parent.
        c->sizeDelta.y += height - c->rect().height();
    }
}

void ScrollView::Update() {
    engine::RectTransform* c = content.get();
    if (!isClac || !c) return;
    const float a = c->anchoredPosition.y;  // how far the content is scrolled up
    const float pitch = RowPitch();
    const int count = static_cast<int>(allList.size());
    const int s = startIndex;

    // 1. The top row has left the view: free it.
    if (a > pitch * static_cast<float>(s + 1) && lastIndex < count && !visibleList.empty()) {
        // Both releases come before the additions below, so a row freed in this frame can be taken
        // again at once instead of cloning another.
        ReleaseRow(visibleList.front().get());
        visibleList.erase(visibleList.begin());
        startIndex += 1;
    }
    // 2. The bottom row has left the view: free it.
    if (a < pitch * static_cast<float>(lastIndex - 1) - spacing - totalHeight && startIndex > 0 &&
        !visibleList.empty()) {
        // Uses the same limit as step 3, with strict comparisons on both sides, so a row freed
        // here is not added again in the same frame. With 8 rows, a pitch of 60, spacing 10 and a
        // height of 400 the limit is 420 - 10 - 400 = 10.
        lastIndex -= 1;
        ReleaseRow(visibleList.back().get());
        visibleList.pop_back();
    }
    // 3. Room below the last row: add the next one.
    if (a > pitch * static_cast<float>(lastIndex) - spacing - totalHeight && lastIndex < count) {
        if (engine::GameObject* row = TakeFreeRow()) {
            row->setName(std::to_string(allList[static_cast<std::size_t>(lastIndex)]));
            row->SetActive(true);
            PlaceRow(row, lastIndex);
            visibleList.emplace_back(row);
            // Advances only when a row was obtained; otherwise the same entry is tried again in
            // the next frame.
            lastIndex += 1;
        }
    }
    // 4. Room above the first row: add the previous one.
    if (a < pitch * static_cast<float>(s) && startIndex > 0) {
        if (engine::GameObject* row = TakeFreeRow()) {
            startIndex -= 1;
            row->setName(std::to_string(allList[static_cast<std::size_t>(startIndex)]));
            row->SetActive(true);
            PlaceRow(row, startIndex);
            // Goes in at the front to keep the list in top-to-bottom order, matching the lowered
            // startIndex.
            visibleList.insert(visibleList.begin(), engine::Ref<engine::GameObject>(row));
        }
    }
}
