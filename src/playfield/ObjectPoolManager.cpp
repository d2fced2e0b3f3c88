#include "playfield/ObjectPoolManager.h"

#include <spdlog/spdlog.h>

engine::GameObject* ObjectPoolManager::CreateHolder(const std::string& poolName) {
    if (!m_RootTransform) m_RootTransform = gameObject();
    return scene().CreateObject(poolName, m_RootTransform.get());
}

ObjectPool* ObjectPoolManager::GetPool(const std::string& poolName) const {
    auto it = m_PoolDic.find(poolName);
    return it == m_PoolDic.end() ? nullptr : it->second.get();
}

engine::GameObject* ObjectPoolManager::GetPooledObject(const std::string& poolName) {
    if (ObjectPool* pool = GetPool(poolName)) return pool->Get();
    spdlog::warn("ObjectPoolManager: no pool named {}", poolName);
    return nullptr;
}

void ObjectPoolManager::RecyclePooledObject(const std::string& poolName, engine::GameObject* obj) {
    if (ObjectPool* pool = GetPool(poolName)) pool->Recycle(obj);
}

bool ObjectPoolManager::QueryPool(const std::string& poolName) const {
    return m_PoolDic.count(poolName) != 0;
}

void ObjectPoolManager::OnDestroy() {
    m_PoolDic.clear();
    if (engine::GameObject* root = m_RootTransform.get()) scene().Destroy(root);
    m_RootTransform.reset();
}
