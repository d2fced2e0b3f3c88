/*
 * Drives one scene's Bullet world through the shared PhysicsWorldState. Component changes are
 * queued by MarkDirty and reach Bullet later, when FixedStep, SyncTransforms or bodyCount calls
 * ProcessDirty. A fixed step carries transforms to the bodies, runs Bullet, writes poses back and
 * then sends contact callbacks. Raycast and OverlapSphere sync first, so they see moves made since
 * the last step, and map Bullet's hits to colliders through SlotOf and ColliderAt.
 */
#include "engine/physics/PhysicsWorld.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr float kMaxRayLength = 1e5f;  // longer rays lose precision in Bullet

bool ValidLayer(int l) {
    return l >= 0 && l < 32;
}
}  // namespace

PhysicsWorldState::PhysicsWorldState() {
    // All 32 bits set in each mask: every layer starts out colliding with every layer, itself
    // included.
    layerMasks.fill(~0u);
    pairFilter.state = this;
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    world.setGravity(bt::ToBt(gravity));
    // Static bodies' boxes are refreshed when we move them, not every step.
    world.setForceUpdateAllAabbs(false);
    queryObject.setCollisionShape(&querySphere);
}

// Bodies leave the world here because slots is declared after world and so is destroyed first; the
// world's own destructor would otherwise still list freed bodies.
PhysicsWorldState::~PhysicsWorldState() {
    for (auto& s : slots)
        if (s.inWorld) world.removeRigidBody(s.body.get());
}

// The comma operator runs BulletMemory::Install() before the state, with its Bullet members, is
// constructed.
PhysicsWorld::PhysicsWorld()
    : state_((BulletMemory::Install(), std::make_unique<PhysicsWorldState>())) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Get() {
    Scene* s = Scene::Current();
    return s ? s->GetSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) {
    return scene.GetSystem<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float step) {
    if (!(step > 0.0f)) return;
    PhysicsWorldState& st = *state_;
    st.ProcessDirty();
    st.SyncFromTransforms(step);
    const auto t0 = std::chrono::steady_clock::now();
    // A substep limit of 0 switches off Bullet's time accumulator, so no remainder carries over to
    // the next call.
    st.world.stepSimulation(step, 0, step);  // exactly one step of `step` seconds
    lastBulletStepMicros_ =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    // Poses are written back before the callbacks run, so those see transforms from this step.
    st.WriteBack();
    st.GatherContacts();
    st.DispatchContacts();
}

void PhysicsWorld::OnObjectDestroyed(GameObject& go) {
    auto it = state_->slotOf.find(&go);
    if (it != state_->slotOf.end()) state_->FreeSlot(it->second);
}

glm::vec3 PhysicsWorld::gravity() const {
    return state_->gravity;
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    PhysicsWorldState& st = *state_;
    st.gravity = g;
    st.world.setGravity(bt::ToBt(g));
    // Bullet's own setGravity passes over sleeping bodies, so dynamic ones are set and woken here;
    // a body at rest would otherwise ignore the new pull. Bodies flagged BT_DISABLE_WORLD_GRAVITY
    // keep their own gravity.
    for (auto& s : st.slots) {
        if (!s.body || !s.dynamic || (s.body->getFlags() & BT_DISABLE_WORLD_GRAVITY)) continue;
        s.body->setGravity(bt::ToBt(g));
        s.body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        spdlog::warn("IgnoreLayerCollision: layers {} and {} must be 0 to 31", a, b);
        return;
    }
    // The table is kept symmetric so that a lookup in either order agrees. Ignoring layers 3 and 5
    // clears bit 5 (value 32) in m[3] and bit 3 (value 8) in m[5].
    auto& m = state_->layerMasks;
    const auto bitA = 1u << a;
    const auto bitB = 1u << b;
    if (ignore) {
        m[static_cast<std::size_t>(a)] &= ~bitB;
        m[static_cast<std::size_t>(b)] &= ~bitA;
    } else {
        m[static_cast<std::size_t>(a)] |= bitB;
        m[static_cast<std::size_t>(b)] |= bitA;
    }
    state_->RefreshLayers(a, b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return (state_->layerMasks[static_cast<std::size_t>(a)] & (1u << b)) == 0;
}

void PhysicsWorld::SyncTransforms() {
    state_->ProcessDirty();
    // A step of 0 moves bodies but leaves pending forces queued for the next FixedStep.
    state_->SyncFromTransforms(0.0f);
}

void PhysicsWorld::MarkDirty(GameObject& go, bool reshape) {
    auto& dirty = state_->dirty;
    // One entry per object. A reshape request sticks: true followed by false stays true, so a
    // later plain change can't cancel a rebuild of the shapes.
    for (auto& d : dirty) {
        if (d.go.get() == &go) {
            d.reshape = d.reshape || reshape;
            return;
        }
    }
    dirty.push_back({Ref<GameObject>(&go), reshape});
}

void PhysicsWorld::ApplySettings(Rigidbody& rb) {
    if (!rb.gameObject()) return;
    auto it = state_->slotOf.find(rb.gameObject());
    if (it == state_->slotOf.end()) return;
    BodySlot& s = state_->slots[static_cast<std::size_t>(it->second)];
    // The slot must belong to this Rigidbody and hold the very body it points to. After OnDisable
    // the slot can outlive that link until ProcessDirty runs.
    if (s.rb == &rb && s.body.get() == rb.body()) state_->ApplySettings(s, rb);
}

std::size_t PhysicsWorld::bodyCount() {
    state_->ProcessDirty();
    return static_cast<std::size_t>(state_->world.getNumCollisionObjects());
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() {
    return state_->world;
}

// --- Queries ---

namespace {
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), mask(layerMask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((proxy->m_collisionFilterGroup & mask) == 0) return false;
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !(obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape Bullet puts the child index in m_triangleIndex. Closer hits
        // overwrite earlier ones, so child ends up matching the closest hit kept by the base
        // class.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    int mask;
    int child = -1;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(PhysicsWorldState& state, int layerMask, std::vector<Collider*>& found,
                    std::size_t firstNew)
        : st(state), mask(layerMask), out(found), from(firstNew) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & mask) != 0;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool queryIsFirst = w0->getCollisionObject() == &st.queryObject;
        const btCollisionObject* other =
            queryIsFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const BodySlot* s = st.SlotOf(other);
        if (!s) return 0;
        Collider* c = ColliderAt(*s, queryIsFirst ? index1 : -1);
        // One collider can report several contact points, so repeats are dropped. The search
        // starts at from, the size of out before the query, and leaves the caller's earlier
        // entries out of the comparison.
        if (c && std::find(out.begin() + static_cast<long>(from), out.end(), c) == out.end())
            out.push_back(c);
        return 0;
    }
    PhysicsWorldState& st;
    int mask;
    std::vector<Collider*>& out;
    std::size_t from;
};
}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    const float len = glm::length(ray.direction);
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    SyncTransforms();
    const float dist = std::min(maxDistance, kMaxRayLength);
    // A unit direction keeps distances in metres. Direction (0, 0, 2) with maxDistance 10 becomes
    // (0, 0, 1) and a 10 m ray; a hit fraction of 0.35 then gives 3.5 m.
    const glm::vec3 dir = ray.direction / len;
    const btVector3 from = bt::ToBt(ray.origin);
    const btVector3 to = bt::ToBt(ray.origin + dir * dist);
    RayCallback cb(from, to, layerMask);
    state_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    const BodySlot* s = state_->SlotOf(cb.m_collisionObject);
    if (!s) return false;
    hit.point = bt::ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(bt::ToGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * dist;
    hit.collider = ColliderAt(*s, cb.child);
    // Null unless the Rigidbody is live and still points to this slot's body.
    hit.rigidbody = s->rb && s->rb->live() && s->rb->body() == s->body.get() ? s->rb : nullptr;
    hit.gameObject = s->go;
    return true;
}

void PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                 std::vector<Collider*>& out) {
    if (!(radius > 0.0f)) return;
    SyncTransforms();
    PhysicsWorldState& st = *state_;
    st.querySphere.setUnscaledRadius(radius);
    btTransform t;
    t.setIdentity();
    t.setOrigin(bt::ToBt(center));
    st.queryObject.setWorldTransform(t);
    OverlapCallback cb(st, layerMask, out, out.size());
    st.world.contactTest(&st.queryObject, cb);
}

}  // namespace engine
