#include "playfield/NormalBullet.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "playfield/ObjectPoolManager.h"

void NormalBullet::Awake() {
    trailRenderers = gameObject()->Find("Trail");
    InitBullet();
}

void NormalBullet::InitBullet() {
    _CurBulletType = BulletType::NormalBullet;
}

void NormalBullet::DestroyBullet() {
    BulletBase::DestroyBullet();
    if (trailRenderers)
        if (auto* ps = trailRenderers->GetComponent<engine::ParticleSystem>()) ps->Stop();
    ObjectPoolManager::GetInstance()->RecyclePooledObject(
        std::string(BulletTypeName(BulletType::NormalBullet)) + "Pool", gameObject());
}
