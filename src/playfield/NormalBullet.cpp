#include "playfield/NormalBullet.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "playfield/ObjectPoolManager.h"

namespace {
// Built once: a ball goes back to its pool every few frames in fever.
const std::string kPoolName = std::string(BulletTypeName(BulletType::NormalBullet)) + "Pool";
}  // namespace

void NormalBullet::Awake() {
    trailRenderers = gameObject()->GetComponent<engine::TrailRenderer>();
    InitBullet();
}

void NormalBullet::InitBullet() {
    _CurBulletType = BulletType::NormalBullet;
}

void NormalBullet::DestroyBullet() {
    BulletBase::DestroyBullet();
    if (engine::TrailRenderer* trail = trailRenderers.get()) trail->Clear();
    ObjectPoolManager::GetInstance()->RecyclePooledObject(kPoolName, gameObject());
}
