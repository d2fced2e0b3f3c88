#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "playfield/LevelBase.h"

/// The reward level: a chest on one still table ("Middle/MiddleTable/Point"). When the
/// chest has been opened and is gone, the level is passed and the reward box opens 0.5 s
/// later.
class RewardLevel2 : public engine::ComponentT<RewardLevel2, LevelBase> {
  public:
    static constexpr const char* kTypeName = "RewardLevel2";

    /// Template: {"type": "RewardLevel2", "ChestBox": "ObstacleLevel/ChestBox"}.
    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void LoadLevel() override;
    void PassLevel() override { LevelBase::PassLevel(); }
    bool IsRewardKind() const override { return true; }
    void Update() override;

    engine::Ref<engine::GameObject> MiddlePoint;
    std::string ChestBox = "ObstacleLevel/ChestBox";  ///< chest template path
    bool IsPass = false;
    std::string PhoneOb;  ///< not read
};
