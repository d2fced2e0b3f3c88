#pragma once

#include "playfield/BoxObstacleBase.h"

/// The prize-fragment box: ten hits open it and it goes 1.5 s after its opening state ends.
/// It pays nothing by itself.
class PhoneObstacle : public engine::ComponentT<PhoneObstacle, BoxObstacleBase> {
  public:
    static constexpr const char* kTypeName = "PhoneObstacle";
    /// Removes the box 1.5 s later.
    void OpenRewardBox() override;
};
