/*
 * Watches a particle system and returns its object to a pool when playing ends. OnEnable arms the
 * check and the first check that finds it stopped disarms it, so an object is returned once for
 * each time it is enabled.
 */
#include "playfield/ParticleScript.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/SceneEffectMgr.h"

void ParticleScript::Awake() {
    SelfParticle = gameObject()->GetComponent<engine::ParticleSystem>();
}

void ParticleScript::OnEnable() {
    IsActive = true;
}

void ParticleScript::Update() {
    if (engine::Time::frameCount() % 2 != 0) return;
    if (!IsActive) return;
    engine::ParticleSystem* ps = SelfParticle.get();
    // An object without a particle system counts as finished.
    if (ps && ps->isPlaying()) return;
    IsActive = false;
    engine::GameObject* go = gameObject();
    const std::string& name = go->name();
    // Matches part of the name, so a prefix or suffix does no harm.
    if (name.find("ExplosionEffect") != std::string::npos) {
        go->transform().setLocalScale(glm::vec3(0.54f));
        ObjectPoolManager::GetInstance()->RecyclePooledObject(SceneEffectMgr::kExplosionPool, go);
    } else if (name.find("RewardBoxEffect") != std::string::npos) {
        ObjectPoolManager::GetInstance()->RecyclePooledObject(SceneEffectMgr::kBoxEffectPool, go);
    }
}
