/*
 * Each query climbs from the object to the root and combines the enabled groups it meets, the
 * object's own included. Nothing is cached, so a changed alpha or switch counts at the next call;
 * a disabled group is skipped as if absent.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"

namespace engine {

void CanvasGroup::Deserialize(const nlohmann::json& j) {
    alpha = fields::Float(j, "alpha", alpha);
    interactable = fields::Bool(j, "interactable", interactable);
    blocksRaycasts = fields::Bool(j, "blocksRaycasts", blocksRaycasts);
}

// Groups of 0.5 and 0.4 give 0.2; no group, or a null object, gives 1.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1.0f;
    for (const GameObject* g = go; g; g = g->parent())
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
            if (cg->enabled()) a *= cg->alpha;
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent())
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
            if (cg->enabled() && !cg->interactable) return false;
    return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
    for (const GameObject* g = go; g; g = g->parent())
        for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
            if (cg->enabled() && !cg->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
