#pragma once

#include "playfield/ObstacleBase.h"

/// A block that bursts into four pieces at 0.3 of its scale when a ball hits it. The pieces
/// live under the splinter holder outside the level, shrink by 0.1 scale units a second and
/// vanish at 0.02.
class SplinteringObstacle : public engine::ComponentT<SplinteringObstacle, ObstacleBase> {
  public:
    static constexpr const char* kTypeName = "SplinteringObstacle";
    static constexpr float kPieceScale = 0.3f;
    static constexpr float kShrinkPerSecond = 0.1f;
    static constexpr float kGoneScale = 0.02f;

    void Update() override;
    void HitObstacle(const engine::Collision& collision) override;
    void LeavePlayfield() override {
        if (!IsSplintering) DestroyObstacle();
    }

    int SplinteringCount = 4;
    bool IsSplintering = false;  ///< this object is a piece
};
