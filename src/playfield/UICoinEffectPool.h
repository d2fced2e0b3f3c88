#pragma once

#include "playfield/ObjectPool.h"

/// Pool of the coin icons that fly to the HUD ("UICoinEffectPool"). Behaves exactly as its base.
class UICoinEffectPool : public ObjectPool {
  public:
    engine::GameObject* Get() override { return ObjectPool::Get(); }
    void Recycle(engine::GameObject* obj) override { ObjectPool::Recycle(obj); }
    void RecycleAll() override { ObjectPool::RecycleAll(); }
};
