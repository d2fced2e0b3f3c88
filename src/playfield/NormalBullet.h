#pragma once

#include "engine/scene/Object.h"
#include "playfield/BulletBase.h"

/// The game's ball: returns to "NormalBulletPool" when it touches the ground.
class NormalBullet : public engine::ComponentT<NormalBullet, BulletBase> {
  public:
    static constexpr const char* kTypeName = "NormalBullet";

    void Awake() override;
    void InitBullet() override;
    void ColliderBullet() override {}
    /// Clears IsHaptic and the trail, then goes back to "NormalBulletPool".
    void DestroyBullet() override;

    engine::Ref<engine::GameObject> trailRenderers;  ///< the child "Trail", if any
};
