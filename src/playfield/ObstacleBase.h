#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "playfield/ObstacleType.h"

namespace engine {
class Rigidbody;
}

/// Base of every obstacle template's component. A ball hit marks the obstacle for
/// experience and runs the kind's reaction; touching the ground removes it; a hit by the
/// bouncer "Quad" throws it up. The kinds add what leaving the playfield does (checked every
/// 3rd frame: local y ≤ -6 or ≥ 10, |x| ≥ 10).
class ObstacleBase : public engine::Component {
  public:
    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Called by the level when it places a reward obstacle.
    virtual void InitObstacle() {}
    /// A ball touched the obstacle.
    virtual void HitObstacle(const engine::Collision&) {}
    /// Grants the experience owed (a ball touched it, outside fever and reward levels), then
    /// removes the obstacle. Runs at most once per obstacle.
    virtual void DestroyObstacle();
    /// What leaving the playfield does; nothing in the base.
    virtual void LeavePlayfield() {}

    /// Destroys the obstacle's scene object (at the end of the frame).
    void DestroySelf();
    /// Takes an effect from the named pool, moves it here and starts its particles.
    void PlayEffect(const std::string& poolName);
    /// Whether the local position is outside the playfield.
    bool IsOutOfPlayfield() const;
    /// True once the obstacle has been removed (it lives on to the end of the frame).
    bool IsGone() const;

    ObstacleType CurObstacleType() const { return _CurObstacleType; }
    void Deserialize(const nlohmann::json& j) override;

    ObstacleType _CurObstacleType = ObstacleType::NormalObstacle;
    engine::Ref<engine::Rigidbody> Rid;
    bool IsAddExpValue = false;
};
