#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "playfield/BulletPoolBase.h"
#include "playfield/CannonType.h"

/// Base of a cannon template's component: the ball pool it draws from, its grade and the
/// "turning towards a shot" flag that makes the game refuse new shots.
class CannonBase : public engine::Component {
  public:
    /// Stores the grade and picks the ball pool (SetCurretBullet).
    virtual void InitCannon(CannonType type);
    /// A shot at a world point was paid for; the base sets IsGuning.
    virtual void CannonOpenFire(const glm::vec3& point);
    virtual void ChangeCurCannon(CannonType) {}
    virtual void CannonOpenFireState() {}
    virtual void DestroyCannon() {}
    /// Launches one ball.
    virtual void StartGun() {}

    /// Ball grade from the profile, its pool name ("NormalBulletPool") and the ball pool.
    void SetCurretBullet();

    CannonType CurCannonType() const { return _CurCannonType; }
    BulletType CurUseBulletType() const { return _CurUseBulletType; }
    bool IsGuning() const { return _IsGuning; }
    void SetIsGuning(bool on) { _IsGuning = on; }

    BulletPoolBase* Pool = nullptr;  ///< owned by ObjectPoolManager
    std::string BulletPoolName;
    CannonType _CurCannonType = CannonType::NormalCannon;
    BulletType _CurUseBulletType = BulletType::NormalBullet;
    engine::Ref<engine::GameObject> _Bullet;  ///< not used by the logic
    bool _IsGuning = false;
};
