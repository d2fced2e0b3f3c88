#pragma once

#include "engine/scene/Component.h"
#include "playfield/CannonType.h"

/// Base of a ball template's component. A ball that touches the ground goes back to its pool;
/// its first obstacle hit in a flight vibrates (heavy on "tnt" blocks, else medium).
class BulletBase : public engine::Component {
  public:
    virtual void InitBullet() {}
    virtual void ColliderBullet() {}
    /// Ends the flight; the base clears IsHaptic.
    virtual void DestroyBullet() { IsHaptic = false; }

    void OnCollisionEnter(const engine::Collision& collision) override;

    BulletType CurBulletTylpe() const { return _CurBulletType; }

    BulletType _CurBulletType = BulletType::NormalBullet;
    bool IsHaptic = false;  ///< this flight has already vibrated
};
