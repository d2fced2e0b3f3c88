#pragma once

#include "playfield/BoxObstacleBase.h"

/// The reward level's chest: ten hits open it; the lid is thrown off, the inside shows, and
/// 1.5 s later the chest goes (the reward box pop-up pays once it has gone).
class ChestObstacle : public engine::ComponentT<ChestObstacle, BoxObstacleBase> {
  public:
    static constexpr const char* kTypeName = "ChestObstacle";
    static constexpr float kLidForce = 2000.0f;

    /// Gives the lid (second child) a body and throws it; shows the third child; the chest
    /// goes 1.5 s later.
    void OpenRewardBox() override;

  protected:
    /// The opening state's exit handler: sound, a one-second vibration, then OpenRewardBox.
    void OnStateExit(const std::string& state) override;
};
