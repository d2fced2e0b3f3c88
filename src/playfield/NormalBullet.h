#pragma once

#include "engine/render/TrailRenderer.h"
#include "engine/scene/Object.h"
#include "playfield/BulletBase.h"

/// The game's ball: returns to "NormalBulletPool" when it touches the ground. Its trail is a
/// component of the ball itself, not a child object: the pool's RecycleAll takes back every
/// active object below its holder, so a child would be queued as a ball of its own.
class NormalBullet : public engine::ComponentT<NormalBullet, BulletBase> {
  public:
    static constexpr const char* kTypeName = "NormalBullet";

    void Awake() override;
    void InitBullet() override;
    void ColliderBullet() override {}
    /// Clears IsHaptic and the trail, then goes back to "NormalBulletPool".
    void DestroyBullet() override;

    engine::Ref<engine::TrailRenderer> trailRenderers;  ///< the ball's trail, if it has one
};
