#pragma once

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A clickable control: a click runs onClick's listeners while the button is interactable
/// (its own switch and every CanvasGroup above). Pressing an interactable button selects it.
class Button : public ComponentT<Button, PointerHandler> {
  public:
    static constexpr const char* kTypeName = "Button";

    UIEvent onClick;
    bool interactable = true;

    void Deserialize(const nlohmann::json& j) override;
    /// Interactable, enabled and active, and no CanvasGroup above forbids it.
    bool IsInteractable() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
