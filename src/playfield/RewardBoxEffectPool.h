#pragma once

#include "playfield/EffectPoolBase.h"

/// Pool of the reward sparkles ("RewardBoxEffectPool"). Behaves exactly as its base.
class RewardBoxEffectPool : public EffectPoolBase {
  public:
    engine::GameObject* Get() override { return EffectPoolBase::Get(); }
    void Recycle(engine::GameObject* obj) override { EffectPoolBase::Recycle(obj); }
    void RecycleAll() override { EffectPoolBase::RecycleAll(); }
};
