/*
 * Snaps a horizontal ScrollRect to whole pages. Start turns the page layout into normalized scroll
 * positions, OnEndDrag chooses one of them as the target, and Update glides there. The flags
 * isDrag and stopMove hold the glide back during a drag and after arrival.
 */
#include "ui/widgets/PageView.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

void PageView::Deserialize(const nlohmann::json& j) {
    smooting = engine::fields::Float(j, "smooting", smooting);
    sensitivity = engine::fields::Float(j, "sensitivity", sensitivity);
}

void PageView::Start() {
    rect = gameObject()->GetComponent<engine::ScrollRect>();
    posList.clear();
    engine::ScrollRect* scroll = rect.get();
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    const auto* view = gameObject()->GetComponent<engine::RectTransform>();
    if (!content || !view) {
        spdlog::warn("PageView on {}: no scroll area with content", gameObject()->name());
        return;
    }
    const float contentWidth = content->rect().width();
    const float viewWidth = view->rect().width();
    const float span = contentWidth - viewWidth;
    const int pages = content->gameObject()->childCount();
    posList.push_back(0.0f);
    // Scrolling covers only the content width less one view, so with a view of 1000 and a content
    // of 3000 page 1 sits at 1000 / 2000 = 0.5. The first and last pages are pinned to 0 and 1.
    for (int i = 1; i < pages - 1; ++i)
        posList.push_back(span > 0.0f ? viewWidth * static_cast<float>(i) / span : 0.0f);
    posList.push_back(1.0f);
}

int PageView::NearestPage(float position) const {
    int index = 0;
    float best = INFINITY;
    for (std::size_t i = 0; i < posList.size(); ++i) {
        const float d = std::abs(posList[i] - position);
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return index;
}

void PageView::OnBeginDrag(const engine::PointerEventData&) {
    isDrag = true;
    if (engine::ScrollRect* scroll = rect.get())
        startDragHorizontal = scroll->horizontalNormalizedPosition();
}

void PageView::OnEndDrag(const engine::PointerEventData&) {
    engine::ScrollRect* scroll = rect.get();
    isDrag = false;
    if (!scroll || posList.empty()) return;
    const float position = scroll->horizontalNormalizedPosition();
    // With pages at 0, 0.5 and 1 and a sensitivity of 0.3, a drag from 0 to 0.2 is pushed to 0.26
    // and picks page 1, where 0.2 alone would fall back to page 0.
    const float pushed =
        std::clamp(position + (position - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    const int index = NearestPage(pushed);
    if (index != currentPageIndex) {
        currentPageIndex = index;
        OnPageChange.Invoke(index);
    }
    // The glide starts even when the page is unchanged, to bring the content back from where the
    // drag left it.
    stopMove = false;
    startTime = 0.0f;
    targetHorizontal = posList[static_cast<std::size_t>(index)];
}

void PageView::Update() {
    if (isDrag || stopMove) return;
    engine::ScrollRect* scroll = rect.get();
    if (!scroll) return;
    startTime += engine::Time::deltaTime();
    const float t = std::min(startTime * smooting, 1.0f);
    const float current = scroll->horizontalNormalizedPosition();
    // The fraction applies to the distance still left and grows with time; at 1 the content lands
    // exactly on the target.
    scroll->setHorizontalNormalizedPosition(current + (targetHorizontal - current) * t);
    if (t >= 1.0f) stopMove = true;
}
