#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

/// Sends a pooled particle effect back to its pool once its particle system has stopped:
/// explosions (name containing "ExplosionEffect", reset to scale 0.54) to
/// "ExplosionEffectPool", sparkles ("RewardBoxEffect") to "RewardBoxEffectPool". Checked on
/// even frames.
class ParticleScript : public engine::ComponentT<ParticleScript> {
  public:
    static constexpr const char* kTypeName = "ParticleScript";

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    bool IsActive = false;
    engine::Ref<engine::ParticleSystem> SelfParticle;
};
