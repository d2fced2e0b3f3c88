#pragma once

#include <string>

#include "engine/scene/Singleton.h"
#include "playfield/BulletPoolBase.h"
#include "playfield/ExplosionEffectPool.h"
#include "playfield/RewardBoxEffectPool.h"
#include "playfield/UICoinEffectPool.h"
#include "playfield/UIDollarEffectPool.h"

/// Creates the game's five pools when it wakes, each with its template: explosions, reward
/// sparkles, the coin and dollar icons of the reward overlay, and the cannon's balls. The
/// templates are loaded by resource path; a template entry for the manager may override the
/// paths. The pools belong to ObjectPoolManager.
class SceneEffectMgr : public engine::MonoSingleton<SceneEffectMgr> {
  public:
    static constexpr const char* kTypeName = "SceneEffectMgr";

    static constexpr const char* kExplosionPool = "ExplosionEffectPool";
    static constexpr const char* kBoxEffectPool = "RewardBoxEffectPool";
    static constexpr const char* kCoinEffectPool = "UICoinEffectPool";
    static constexpr const char* kDollarEffectPool = "UIDollarEffectPool";
    static constexpr const char* kBulletPool = "NormalBulletPool";

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;

    /// Creates the five pools in their order and gives each its template (run on Awake).
    void InitScenceEffect();
    /// The ball pool.
    BulletPoolBase* GetBulletPool() const { return BulletPool; }

    ExplosionEffectPool* ExplosionPool = nullptr;
    std::string ExplosionEffect = "Effect/ExplosionEffect";  ///< template path
    RewardBoxEffectPool* BoxEffectPool = nullptr;
    std::string BoxEffect = "Effect/RewardBoxEffect";
    UICoinEffectPool* CoinEffectPool = nullptr;
    std::string CoinEffect = "Effect/UICoinEffect";
    UIDollarEffectPool* DollarEffectPool = nullptr;
    std::string DollarEffect = "Effect/UIDollarEffect";
    BulletPoolBase* BulletPool = nullptr;
    std::string Bullet = "Bullet/NormalBullet";
};
