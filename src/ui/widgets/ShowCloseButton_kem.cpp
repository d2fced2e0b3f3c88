#include "ui/widgets/ShowCloseButton_kem.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "ui/widgets/WidgetLookup.h"

void ShowCloseButton_kem::Deserialize(const nlohmann::json& j) {
    closeButtonPath = engine::fields::String(j, "closeButton", closeButtonPath);
}

void ShowCloseButton_kem::OnEnable() {
    StartCoroutine("ShowCloseButton", ShowLater());
}

engine::Routine ShowCloseButton_kem::ShowLater() {
    co_await engine::WaitForSeconds{kDelay};
    if (engine::GameObject* button =
            ResolveWidgetTarget(closeButton, *gameObject(), closeButtonPath))
        button->SetActive(true);
    else
        spdlog::warn("ShowCloseButton_kem on {}: no close button '{}'", gameObject()->name(),
                     closeButtonPath);
}
