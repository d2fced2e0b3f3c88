#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

/// A named pool of reusable scene objects. Get hands out the oldest queued (inactive) object,
/// or clones `Template` under the holder when none is queued; Recycle takes objects back,
/// keeping at most `m_MaxCount` inactive for reuse and destroying the rest. The pool holds
/// handles only: the scene owns every object.
class ObjectPool {
  public:
    ObjectPool();
    virtual ~ObjectPool() = default;

    /// Stores the pool's name and its holder object (clones are placed under it).
    virtual void Init(const std::string& poolName, engine::GameObject* parent);
    /// An active object: the oldest queued one, else a fresh clone of the template; null (and
    /// a log line) when there is neither.
    virtual engine::GameObject* Get();
    /// Takes `obj` back: nothing if it is already queued; queued and deactivated while the
    /// queue is not full; destroyed otherwise. The object keeps its place in the hierarchy.
    virtual void Recycle(engine::GameObject* obj);
    /// Passes every active object below the holder (any depth, holder excluded) to Recycle,
    /// in hierarchy order.
    virtual void RecycleAll();
    /// Empties the queue without destroying the objects.
    virtual void Destroy();

    engine::GameObject* GetTemplate() const { return Template.get(); }
    void SetTemplate(engine::GameObject* t) { Template = t; }
    const std::string& PoolName() const { return m_PoolName; }
    engine::GameObject* Parent() const { return m_Parent.get(); }
    /// Objects waiting in the queue (handles of destroyed ones are dropped first).
    int QueuedCount();
    int MaxCount() const { return m_MaxCount; }

    static constexpr int m_DefaultMaxCount = 20;

  protected:
    void DropDead();

    /// Oldest first. A vector that keeps its capacity: a ball going back and forth between
    /// the pool and the playfield costs no allocation (at most m_MaxCount are queued).
    std::vector<engine::Ref<engine::GameObject>> m_PoolQueue;
    std::string m_PoolName;
    engine::Ref<engine::GameObject> m_Parent;
    engine::Ref<engine::GameObject> Template;
    int m_MaxCount;
};
