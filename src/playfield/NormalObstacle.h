#pragma once

#include "playfield/ObstacleBase.h"

/// A plain block: sounds when hit; counted as a dropped normal obstacle when it goes.
class NormalObstacle : public engine::ComponentT<NormalObstacle, ObstacleBase> {
  public:
    static constexpr const char* kTypeName = "NormalObstacle";
    void HitObstacle(const engine::Collision& collision) override;
    void DestroyObstacle() override;
    void LeavePlayfield() override { DestroyObstacle(); }
};
