/*
 * Ties pools to templates. Deserialize can replace the template paths, so it has to run before
 * Awake, which asks ObjectPoolManager for each pool by name and loads its template. The pool
 * pointers are not owned here, and one stays null when the manager is absent or the name belongs
 * to a pool of another kind.
 */
#include "playfield/SceneEffectMgr.h"

#include <spdlog/spdlog.h>

#include "engine/scene/Resources.h"
#include "engine/scene/TemplateFields.h"
#include "playfield/ObjectPoolManager.h"

void SceneEffectMgr::Deserialize(const nlohmann::json& j) {
    namespace f = engine::fields;
    // The present value is passed as the fallback, so a key that is left out keeps the default
    // path.
    ExplosionEffect = f::String(j, "ExplosionEffect", ExplosionEffect);
    BoxEffect = f::String(j, "BoxEffect", BoxEffect);
    CoinEffect = f::String(j, "CoinEffect", CoinEffect);
    DollarEffect = f::String(j, "DollarEffect", DollarEffect);
    Bullet = f::String(j, "Bullet", Bullet);
}

void SceneEffectMgr::Awake() {
    InitScenceEffect();
}

namespace {
template <class T>
T* MakePool(const char* name, const std::string& templatePath) {
    ObjectPoolManager* mgr = ObjectPoolManager::GetInstance();
    if (!mgr) return nullptr;
    T* pool = mgr->CreateObjectPool<T>(name);
    if (!pool) {
        spdlog::error("SceneEffectMgr: pool {} exists with another kind", name);
        return nullptr;
    }
    engine::GameObject* tpl = engine::Scene::Current()->resources().LoadTemplate(templatePath);
    // A missing template is only logged: the pool is still returned, with null set as its
    // template.
    if (!tpl) spdlog::error("SceneEffectMgr: pool {} has no template {}", name, templatePath);
    pool->SetTemplate(tpl);
    return pool;
}
}  // namespace

void SceneEffectMgr::InitScenceEffect() {
    ExplosionPool = MakePool<ExplosionEffectPool>(kExplosionPool, ExplosionEffect);
    BoxEffectPool = MakePool<RewardBoxEffectPool>(kBoxEffectPool, BoxEffect);
    CoinEffectPool = MakePool<UICoinEffectPool>(kCoinEffectPool, CoinEffect);
    DollarEffectPool = MakePool<UIDollarEffectPool>(kDollarEffectPool, DollarEffect);
    BulletPool = MakePool<BulletPoolBase>(kBulletPool, Bullet);
}
