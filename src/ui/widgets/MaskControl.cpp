/*
 * Moves a highlight onto the dot that matches the page a PageView has just switched to, by
 * listening to its page-change event from Awake until OnDestroy.
 */
#include "ui/widgets/MaskControl.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "ui/widgets/PageView.h"

void MaskControl::Deserialize(const nlohmann::json& j) {
    mask.path = engine::fields::String(j, "mask", mask.path);
    mypageview.path = engine::fields::String(j, "mypageview", mypageview.path);
}

void MaskControl::Awake() {
    mask.Resolve(*gameObject());
    PageView* view = mypageview.Resolve(*gameObject());
    if (!view || !mask.get()) {
        spdlog::warn("MaskControl on {}: no mask '{}' or page view '{}'", gameObject()->name(),
                     mask.path, mypageview.path);
        // Only a missing page view ends the setup; without a mask the listener is still added, and
        // OnPageChanged returns early.
        if (!view) return;
    }
    // Captures a Ref instead of a bare pointer, so a call that comes after this component is gone
    // does nothing.
    listenerId_ = view->OnPageChange.AddListener([self = engine::Ref<MaskControl>(this)](int i) {
        if (MaskControl* m = self.get()) m->OnPageChanged(i);
    });
}

void MaskControl::OnDestroy() {
    if (PageView* view = mypageview.get()) view->OnPageChange.RemoveListener(listenerId_);
}

void MaskControl::OnPageChanged(int index) {
    engine::RectTransform* m = mask.get();
    if (!m || index < 0 || index >= gameObject()->childCount()) return;
    const auto* dot = gameObject()->child(index)->GetComponent<engine::RectTransform>();
    if (dot) m->SetCanvasPivot(dot->canvasPivot());
}
