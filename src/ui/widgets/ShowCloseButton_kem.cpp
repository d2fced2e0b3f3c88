/*
 * Starts a coroutine on each enable that waits out the delay, then activates the button or logs a
 * warning when the lookup finds nothing.
 */
#include "ui/widgets/ShowCloseButton_kem.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"

void ShowCloseButton_kem::Deserialize(const nlohmann::json& j) {
    closeButton.path = engine::fields::String(j, "closeButton", closeButton.path);
}

void ShowCloseButton_kem::OnEnable() {
    StartCoroutine("ShowCloseButton", ShowLater());
}

engine::Routine ShowCloseButton_kem::ShowLater() {
    co_await engine::WaitForSeconds{kDelay};
    // Looked up after the wait, so a button created or assigned during the delay is found too.
    if (engine::GameObject* button = closeButton.Resolve(*gameObject()))
        button->SetActive(true);
    else
        spdlog::warn("ShowCloseButton_kem on {}: no close button '{}'", gameObject()->name(),
                     closeButton.path);
}
