#pragma once

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

/// Settings for a whole subtree of the UI: an alpha multiplied into everything below, and
/// switches that make the subtree ignore clicks (interactable) or let rays pass through it
/// (blocksRaycasts). Groups nest: alphas multiply, a false switch anywhere above wins.
class CanvasGroup : public ComponentT<CanvasGroup> {
  public:
    static constexpr const char* kTypeName = "CanvasGroup";

    float alpha = 1.0f;  ///< 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    void Deserialize(const nlohmann::json& j) override;

    /// Product of the enabled groups' alphas on `go` and its ancestors.
    static float EffectiveAlpha(const GameObject* go);
    /// False if an enabled group on `go` or above is not interactable.
    static bool AllowsInteraction(const GameObject* go);
    /// False if an enabled group on `go` or above does not block raycasts.
    static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace engine
