#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "playfield/ObstacleBase.h"

/// On the root of a small level: the obstacles that the level may swap for reward obstacles
/// (slots). The template names them by child path ("RewardList": ["b3", "Row/b7"]); they are
/// looked up when the clone wakes. Slots whose object has gone are skipped.
class RandRewardItemList : public engine::ComponentT<RandRewardItemList> {
  public:
    static constexpr const char* kTypeName = "RandRewardItemList";

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;

    /// If `ob` is a slot: drops it from the list and destroys its object; else nothing.
    void RemoveObStacle(ObstacleBase* ob);
    /// The live slots, in template order.
    std::vector<ObstacleBase*> Slots() const;
    int SlotCount() const { return static_cast<int>(Slots().size()); }

    std::vector<engine::Ref<ObstacleBase>> RewardList;
    std::vector<std::string> RewardNames;  ///< child paths from the template
};
