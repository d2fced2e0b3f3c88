#pragma once

#include "playfield/ObjectPool.h"

/// Pool of the dollar icons that fly to the HUD ("UIDollarEffectPool"). Behaves exactly as its
/// base.
class UIDollarEffectPool : public ObjectPool {
  public:
    engine::GameObject* Get() override { return ObjectPool::Get(); }
    void Recycle(engine::GameObject* obj) override { ObjectPool::Recycle(obj); }
    void RecycleAll() override { ObjectPool::RecycleAll(); }
};
