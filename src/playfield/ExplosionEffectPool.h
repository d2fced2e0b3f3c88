#pragma once

#include "playfield/EffectPoolBase.h"

/// Pool of the explosion effects ("ExplosionEffectPool"). Behaves exactly as its base.
class ExplosionEffectPool : public EffectPoolBase {
  public:
    engine::GameObject* Get() override { return EffectPoolBase::Get(); }
    void Recycle(engine::GameObject* obj) override { EffectPoolBase::Recycle(obj); }
    void RecycleAll() override { EffectPoolBase::RecycleAll(); }
};
