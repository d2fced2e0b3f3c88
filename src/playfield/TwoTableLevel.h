#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "playfield/LevelBase.h"

namespace engine {
class Rigidbody;
}

/// A level with a left and a right table ("Left/LeftTable", "Right/RightTable", each with a
/// "Point" anchor). After 2 s still they swing: mirror-wise left and right, or together up
/// and down. Passed when both tables are empty.
class TwoTableLevel : public engine::ComponentT<TwoTableLevel, LevelBase> {
  public:
    static constexpr const char* kTypeName = "TwoTableLevel";
    static constexpr float kSideAccel = 0.05f;  ///< m/s per second
    static constexpr float kSideMax = 0.12f;    ///< m/s
    static constexpr float kUpAccel = 0.2f;     ///< m/s per second
    static constexpr float kUpMax = 0.3f;       ///< m/s

    void Awake() override;
    void LoadLevel() override;
    void PassLevel() override { LevelBase::PassLevel(); }
    void FixedUpdate() override;
    void Update() override;

    engine::Ref<engine::Rigidbody> Left;
    engine::Ref<engine::Rigidbody> Right;
    engine::Ref<engine::GameObject> LeftPoint;
    engine::Ref<engine::GameObject> RightPoint;
    int dir = 1;
    float timer = 0.0f;          ///< seconds since the level started
    glm::vec3 speed{0.0f};       ///< left table velocity, m/s
    glm::vec3 RightSpeed{0.0f};  ///< right table velocity, m/s
    glm::vec3 OrgLeftV{0.0f};
    glm::vec3 OrgRightV{0.0f};

  protected:
    /// The anchor points that must all be cleared.
    virtual bool AllPointsCleared() const;
    /// Holds still the tables that do not swing (none here).
    virtual void HoldStillTables() {}
    /// Angular velocities back to their values at creation.
    virtual void DampSpin();
};
