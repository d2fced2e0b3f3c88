#pragma once

#include <glm/glm.hpp>

#include "playfield/TwoTableLevel.h"

/// The two-table level plus a front table ("Front/FrontTable", anchor "Point") that never
/// moves. Passed when all three tables are empty.
class ThreeTableLevel : public engine::ComponentT<ThreeTableLevel, TwoTableLevel> {
  public:
    static constexpr const char* kTypeName = "ThreeTableLevel";

    void Awake() override;
    void LoadLevel() override;
    void PassLevel() override { LevelBase::PassLevel(); }

    engine::Ref<engine::Rigidbody> Front;
    engine::Ref<engine::GameObject> FrontPoint;
    glm::vec3 OrgMiddleV{0.0f};  ///< the front table's angular velocity at creation

  protected:
    bool AllPointsCleared() const override;
    void HoldStillTables() override;
    void DampSpin() override;
};
