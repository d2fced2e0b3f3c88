/*
 * Turns the pointer calls a button gets into selection on press and onClick on click, testing
 * interactability afresh each time, so a button switched off between press and release does not
 * fire.
 */
#include "engine/ui/Button.h"

#include "engine/scene/TemplateFields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Button::Deserialize(const nlohmann::json& j) {
    interactable = fields::Bool(j, "interactable", interactable);
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
