#include "ui/widgets/MaskControl.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "ui/widgets/PageView.h"
#include "ui/widgets/WidgetLookup.h"

void MaskControl::Deserialize(const nlohmann::json& j) {
    maskPath = engine::fields::String(j, "mask", maskPath);
    pageViewPath = engine::fields::String(j, "mypageview", pageViewPath);
}

void MaskControl::Awake() {
    engine::Ref<engine::GameObject> found(mask ? mask->gameObject() : nullptr);
    if (engine::GameObject* go = ResolveWidgetTarget(found, *gameObject(), maskPath))
        mask = go->GetComponent<engine::RectTransform>();
    found = mypageview ? mypageview->gameObject() : nullptr;
    if (engine::GameObject* go = ResolveWidgetTarget(found, *gameObject(), pageViewPath))
        mypageview = go->GetComponent<PageView>();
    PageView* view = mypageview.get();
    if (!view || !mask) {
        spdlog::warn("MaskControl on {}: no mask '{}' or page view '{}'", gameObject()->name(),
                     maskPath, pageViewPath);
        if (!view) return;
    }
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
