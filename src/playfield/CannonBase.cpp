#include "playfield/CannonBase.h"

#include "playfield/PlayfieldHooks.h"
#include "playfield/SceneEffectMgr.h"

void CannonBase::InitCannon(CannonType type) {
    _CurCannonType = type;
    SetCurretBullet();
}

void CannonBase::CannonOpenFire(const glm::vec3&) {
    _IsGuning = true;
}

void CannonBase::SetCurretBullet() {
    _CurUseBulletType = static_cast<BulletType>(PlayfieldHooks::Get().BulletGrade());
    BulletPoolName = std::string(BulletTypeName(_CurUseBulletType)) + "Pool";
    Pool = SceneEffectMgr::GetInstance()->GetBulletPool();
}
