#pragma once

#include "playfield/ObjectPool.h"

/// Pool of base of the pools of scene particle effects. Behaves exactly as its base.
class EffectPoolBase : public ObjectPool {
  public:
    engine::GameObject* Get() override { return ObjectPool::Get(); }
    void Recycle(engine::GameObject* obj) override { ObjectPool::Recycle(obj); }
    void RecycleAll() override { ObjectPool::RecycleAll(); }
};
