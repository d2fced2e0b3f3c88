#pragma once

#include "playfield/ObstacleBase.h"

/// The random-reward block: a ball hit, or leaving the playfield, opens a random reward
/// through the game flow controller and removes the block.
class RandomRewardObstacle : public engine::ComponentT<RandomRewardObstacle, ObstacleBase> {
  public:
    static constexpr const char* kTypeName = "RandomRewardObstacle";
    void HitObstacle(const engine::Collision& collision) override;
    void LeavePlayfield() override;
};
