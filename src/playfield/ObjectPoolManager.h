#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Singleton.h"
#include "playfield/ObjectPool.h"

/// Keeps the game's object pools by name. Each pool's holder object sits under the
/// manager's own scene object; the manager owns the pools, the scene owns their objects.
class ObjectPoolManager : public engine::MonoSingleton<ObjectPoolManager> {
  public:
    static constexpr const char* kTypeName = "ObjectPoolManager";

    ObjectPoolManager() = default;
    /// Clones never share pools: a copied manager starts empty.
    ObjectPoolManager(const ObjectPoolManager& other) : MonoSingleton(other) {}

    /// The pool named `poolName`: an existing one if it is of kind T (else null), or a new T
    /// with a holder object of that name under the manager.
    template <class T>
    T* CreateObjectPool(const std::string& poolName) {
        if (auto it = m_PoolDic.find(poolName); it != m_PoolDic.end())
            return dynamic_cast<T*>(it->second.get());
        auto pool = std::make_unique<T>();
        T* raw = pool.get();
        raw->Init(poolName, CreateHolder(poolName));
        m_PoolDic.emplace(poolName, std::move(pool));
        return raw;
    }
    /// The named pool's Get(), or null when there is no such pool.
    engine::GameObject* GetPooledObject(std::string_view poolName);
    /// The named pool's Recycle(obj); nothing when there is no such pool.
    void RecyclePooledObject(std::string_view poolName, engine::GameObject* obj);
    /// Whether a pool of that name exists.
    bool QueryPool(std::string_view poolName) const;
    /// The named pool, or null. Looked up without building a string (balls come and go
    /// every few frames).
    ObjectPool* GetPool(std::string_view poolName) const;

    void OnDestroy() override;

  private:
    engine::GameObject* CreateHolder(const std::string& poolName);

    std::map<std::string, std::unique_ptr<ObjectPool>, std::less<>> m_PoolDic;
    engine::Ref<engine::GameObject> m_RootTransform;
};
