#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Object.h"
#include "playfield/LevelBase.h"

namespace engine {
class Rigidbody;
}

/// A level with one table ("Table", anchor "Table/Point") that swings left and right or up
/// and down with a triangle-wave velocity once it has stood still for 2 s.
class OneTableLevel : public engine::ComponentT<OneTableLevel, LevelBase> {
  public:
    static constexpr const char* kTypeName = "OneTableLevel";
    static constexpr float kSideAccel = 0.05f;  ///< m/s per second of sideways swing
    static constexpr float kSideMax = 0.12f;    ///< m/s at which the sideways swing turns
    static constexpr float kUpAccel = 0.2f;     ///< m/s per second of vertical swing
    static constexpr float kUpMax = 0.25f;      ///< m/s at which the vertical swing turns

    void Awake() override;
    void LoadLevel() override;
    void PassLevel() override { LevelBase::PassLevel(); }
    void FixedUpdate() override;
    void Update() override;

    engine::Ref<engine::Rigidbody> Table;
    engine::Ref<engine::GameObject> TablePoint;
    int Dir = 1;
    float Timer = 0.0f;          ///< seconds since the level started
    glm::vec3 Speed{0.0f};       ///< the table's velocity, m/s
    glm::vec3 OrgV{0.0f};        ///< the table's angular velocity at creation
    std::string testRewardItem;  ///< not read
};
