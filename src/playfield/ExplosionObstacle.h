#pragma once

#include "playfield/ObstacleBase.h"

/// An explosive block ("tnt"): a ball hit blows it up once, pushing every obstacle within 1 m
/// away with a force of 500 × the offset for one step.
class ExplosionObstacle : public engine::ComponentT<ExplosionObstacle, ObstacleBase> {
  public:
    static constexpr const char* kTypeName = "ExplosionObstacle";
    static constexpr float kRadius = 1.0f;
    static constexpr float kForce = 500.0f;

    void HitObstacle(const engine::Collision& collision) override;
    void LeavePlayfield() override { DestroyObstacle(); }

    bool IsStartExplosion = false;
};
