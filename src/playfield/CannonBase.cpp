/*
 * Sets up a cannon's grade, ball grade and ball pool.
 */
#include "playfield/CannonBase.h"

#include "core/GameSeams.h"
#include "playfield/SceneEffectMgr.h"

void CannonBase::InitCannon(CannonType type) {
    _CurCannonType = type;
    SetCurretBullet();
}

void CannonBase::CannonOpenFire(const glm::vec3&) {
    // The base does not clear this flag itself; SetIsGuning(false) has to, or it stays set.
    _IsGuning = true;
}

void CannonBase::SetCurretBullet() {
    _CurUseBulletType =
        static_cast<BulletType>(GameSeams::Get().playfieldProfile->GetBulletGrade());
    BulletPoolName = std::string(BulletTypeName(_CurUseBulletType)) + "Pool";
    Pool = SceneEffectMgr::GetInstance()->GetBulletPool();
}
