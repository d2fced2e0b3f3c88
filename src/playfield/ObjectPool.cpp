/*
 * Keeps a queue of inactive objects and reuses them before cloning. Get takes from the front and
 * Recycle adds at the back, so the object idle longest is reused first. The scene can destroy
 * objects behind the pool's back, so both call DropDead before relying on the queue.
 */
#include "playfield/ObjectPool.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Scene.h"

ObjectPool::ObjectPool() : m_MaxCount(m_DefaultMaxCount) {}

void ObjectPool::Init(const std::string& poolName, engine::GameObject* parent) {
    m_PoolName = poolName;
    m_Parent = parent;
}

void ObjectPool::DropDead() {
    m_PoolQueue.erase(std::remove_if(m_PoolQueue.begin(), m_PoolQueue.end(),
                                     [](const auto& r) { return !r || r->isDestroying(); }),
                      m_PoolQueue.end());
}

int ObjectPool::QueuedCount() {
    DropDead();
    return static_cast<int>(m_PoolQueue.size());
}

engine::GameObject* ObjectPool::Get() {
    DropDead();
    engine::GameObject* obj = nullptr;
    if (!m_PoolQueue.empty()) {
        obj = m_PoolQueue.front().get();
        m_PoolQueue.erase(m_PoolQueue.begin());
    } else {
        engine::Scene* scene = engine::Scene::Current();
        if (!Template || !scene) {
            spdlog::warn("ObjectPool {}: no template to clone", m_PoolName);
            return nullptr;
        }
        obj = scene->Instantiate(*Template, m_Parent.get());
        // Makes a fresh clone go from inactive to active below, just as a reused object does.
        obj->SetActive(false);
    }
    obj->SetActive(true);
    return obj;
}

void ObjectPool::Recycle(engine::GameObject* obj) {
    if (!obj || obj->isDestroying()) return;
    DropDead();
    // A second entry for the same object would let Get hand it to two users.
    for (const auto& r : m_PoolQueue)
        if (r.get() == obj) return;
    // With the default limit of 20, an object returned while 20 are waiting is destroyed.
    if (static_cast<int>(m_PoolQueue.size()) < m_MaxCount) {
        m_PoolQueue.emplace_back(obj);
        obj->SetActive(false);
    } else {
        obj->scene().Destroy(obj);
    }
}

namespace {
void CollectActive(engine::GameObject* go, std::vector<engine::Ref<engine::GameObject>>& out) {
    for (const auto& ch : go->children()) {
        // An inactive object is skipped with everything below it, which leaves out those already
        // queued.
        if (!ch->activeInHierarchy()) continue;
        out.emplace_back(ch.get());
        CollectActive(ch.get(), out);
    }
}
}  // namespace

void ObjectPool::RecycleAll() {
    engine::GameObject* holder = m_Parent.get();
    if (!holder) return;
    // Gathered before any recycling, because Recycle deactivates or destroys objects and would
    // disturb the walk; the Refs allow for that.
    std::vector<engine::Ref<engine::GameObject>> active;
    CollectActive(holder, active);
    for (auto& r : active)
        if (r) Recycle(r.get());
}

void ObjectPool::Destroy() {
    m_PoolQueue.clear();
}
