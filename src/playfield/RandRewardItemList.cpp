/*
 * Resolves obstacle names from a template into references and offers the live ones as slots.
 * Deserialize must fill RewardNames before Awake looks them up under this object. The references
 * may outlive their obstacles, so Slots filters them on each call.
 */
#include "playfield/RandRewardItemList.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

void RandRewardItemList::Deserialize(const nlohmann::json& j) {
    RewardNames.clear();
    // Without the field the list is left empty, which is valid and gives no slots.
    if (!j.contains("RewardList")) return;
    const auto& list = j["RewardList"];
    if (!list.is_array()) throw engine::TemplateError("field 'RewardList' is not a list");
    for (const auto& n : list) {
        if (!n.is_string()) throw engine::TemplateError("field 'RewardList' holds a non-name");
        RewardNames.push_back(n.get<std::string>());
    }
}

void RandRewardItemList::Awake() {
    RewardList.clear();
    for (const std::string& name : RewardNames) {
        engine::GameObject* go = gameObject()->Find(name);
        ObstacleBase* ob = go ? go->GetComponent<ObstacleBase>() : nullptr;
        // A wrong path or a child without an obstacle component costs only that slot; the others
        // keep their order.
        if (!ob) {
            spdlog::warn("RandRewardItemList on {}: no obstacle {}", gameObject()->name(), name);
            continue;
        }
        RewardList.emplace_back(ob);
    }
}

std::vector<ObstacleBase*> RandRewardItemList::Slots() const {
    std::vector<ObstacleBase*> out;
    for (const auto& r : RewardList)
        if (r && !r->IsGone()) out.push_back(r.get());
    return out;
}

void RandRewardItemList::RemoveObStacle(ObstacleBase* ob) {
    auto it = std::find_if(RewardList.begin(), RewardList.end(),
                           [ob](const engine::Ref<ObstacleBase>& r) { return r.get() == ob; });
    // The null test matters because a reference whose object has gone also yields null and would
    // match a null argument.
    if (!ob || it == RewardList.end()) return;
    RewardList.erase(it);
    // Uses DestroySelf rather than DestroyObstacle, so a swapped-out obstacle grants no
    // experience.
    ob->DestroySelf();
}
