#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "playfield/LevelBase.h"

/// A chest level with three tables ("taizi_1" in the middle, "taizi_2", "taizi_3", each
/// with a "Point" anchor) that bob up and down by position after 2 s. When any chest has
/// gone the reward box opens 0.5 s later; this kind does not end the level itself. The game
/// flow does not load it.
class RewardLevel1 : public engine::ComponentT<RewardLevel1, LevelBase> {
  public:
    static constexpr const char* kTypeName = "RewardLevel1";
    static constexpr float kBobSpeed = 0.5f;  ///< m/s
    static constexpr float kTopY = 0.5f;      ///< local height at which the tables turn down

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void LoadLevel() override;
    void PassLevel() override { LevelBase::PassLevel(); }
    bool IsRewardKind() const override { return true; }
    void FixedUpdate() override;
    void Update() override;

    engine::Ref<engine::GameObject> Table;       ///< "taizi_1", the middle table
    engine::Ref<engine::GameObject> LeftTable;   ///< "taizi_2"
    engine::Ref<engine::GameObject> RightTable;  ///< "taizi_3"
    engine::Ref<engine::GameObject> MiddlePoint;
    engine::Ref<engine::GameObject> LeftPoint;
    engine::Ref<engine::GameObject> RightPoint;
    int Dir = 1;
    float Timer = 0.0f;
    float Speed = 0.0f;  ///< not read
    std::string ChestBox = "ObstacleLevel/ChestBox";
    bool IsPass = false;
};
