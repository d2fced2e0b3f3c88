#pragma once

#include "playfield/BulletPoolBase.h"

/// Pool of a ball pool kind kept for its name; the game's ball pool is a BulletPoolBase. Behaves
/// exactly as its base.
class NormalBulletPool : public BulletPoolBase {
  public:
    engine::GameObject* Get() override { return BulletPoolBase::Get(); }
    void Recycle(engine::GameObject* obj) override { BulletPoolBase::Recycle(obj); }
    void RecycleAll() override { BulletPoolBase::RecycleAll(); }
};
