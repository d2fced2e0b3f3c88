/*
 * Hands out named pools and passes take and return requests on to the one that matches. A lookup
 * by an unknown name gives null, with a warning only when an object was asked for.
 */
#include "playfield/ObjectPoolManager.h"

#include <spdlog/spdlog.h>

engine::GameObject* ObjectPoolManager::CreateHolder(const std::string& poolName) {
    // Set on the first holder made, so a manager that has never created a pool has no root.
    if (!m_RootTransform) m_RootTransform = gameObject();
    return scene().CreateObject(poolName, m_RootTransform.get());
}

ObjectPool* ObjectPoolManager::GetPool(std::string_view poolName) const {
    auto it = m_PoolDic.find(poolName);
    return it == m_PoolDic.end() ? nullptr : it->second.get();
}

engine::GameObject* ObjectPoolManager::GetPooledObject(std::string_view poolName) {
    if (ObjectPool* pool = GetPool(poolName)) return pool->Get();
    spdlog::warn("ObjectPoolManager: no pool named {}", poolName);
    return nullptr;
}

void ObjectPoolManager::RecyclePooledObject(std::string_view poolName, engine::GameObject* obj) {
    if (ObjectPool* pool = GetPool(poolName)) pool->Recycle(obj);
}

bool ObjectPoolManager::QueryPool(std::string_view poolName) const {
    return m_PoolDic.find(poolName) != m_PoolDic.end();
}

void ObjectPoolManager::OnDestroy() {
    // Frees the pools first, since the map owns them, then destroys the scene object their holders
    // hang under.
    m_PoolDic.clear();
    if (engine::GameObject* root = m_RootTransform.get()) scene().Destroy(root);
    m_RootTransform.reset();
}
