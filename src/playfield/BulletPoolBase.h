#pragma once

#include "playfield/ObjectPool.h"

/// Pool of the ball pool ("NormalBulletPool" is created as this kind). Behaves exactly as its base.
class BulletPoolBase : public ObjectPool {
  public:
    engine::GameObject* Get() override { return ObjectPool::Get(); }
    void Recycle(engine::GameObject* obj) override { ObjectPool::Recycle(obj); }
    void RecycleAll() override { ObjectPool::RecycleAll(); }
};
