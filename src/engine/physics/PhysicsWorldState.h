#pragma once

// Internals of PhysicsWorld, shared by its source files; not for game code.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
struct PhysicsWorldState;

/// The Bullet body of one object: its shape (one collider's, or a compound of several) and
/// what we last wrote to or read from its transform.
struct BodySlot {
    GameObject* go = nullptr;  ///< null while the slot is free
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;                     ///< the body's shape
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;  ///< compound children
    std::vector<Collider*> colliders;  ///< compared by address only; parallel to children
    Rigidbody* rb = nullptr;           ///< compared by address; used only while it is live
    bool compound = false;
    bool dynamic = false;    ///< moved by Bullet, written back to the transform
    bool kinematic = false;  ///< follows its transform with a velocity (Bullet kinematic)
    bool wantKinematic = false;
    bool trigger = false;
    bool inWorld = false;
    bool fresh = true;  ///< the next sync places the body without giving it velocity
    int layer = 0;
    int depth = 0;                   ///< in the hierarchy, as of the last write order
    std::uint32_t syncedChange = 0;  ///< the transform's change count when last matched
    std::uint32_t serial = 0;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 lastScale{1.0f};
    glm::vec3 velocityBeforeStep{0.0f};
};

/// Pairs whose AABBs may overlap: layers, and no static-static or body-with-its-own-parts.
struct PairFilter : btOverlapFilterCallback {
    PhysicsWorldState* state = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// A pair that started touching in the last step, waiting for its callbacks.
struct PendingContact {
    struct Point {
        glm::vec3 point;
        glm::vec3 normalOnB;
        float distance;
        int childA;
        int childB;
    };
    int slotA, slotB;
    std::uint32_t serialA, serialB;
    bool trigger;
    int count;
    std::array<Point, Collision::kMaxContacts> points;
    glm::vec3 velocityA, velocityB;
};

struct PhysicsWorldState {
    PhysicsWorldState();
    ~PhysicsWorldState();

    // Bullet (order matters for destruction).
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter pairFilter;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, 32> layerMasks{};  ///< bit b of [a]: layers a and b collide

    std::vector<BodySlot> slots;
    std::vector<int> freeSlots;
    std::unordered_map<const GameObject*, int> slotOf;
    std::uint32_t nextSerial = 1;
    struct Dirty {
        Ref<GameObject> go;
        bool reshape;
    };
    std::vector<Dirty> dirty;
    std::vector<Dirty> dirtyBatch;
    std::vector<Collider*> scratchColliders;
    // Slots parents first, for writing bodies back in one pass; rebuilt when a slot is
    // built or freed or the hierarchy changed.
    std::vector<int> writeOrder;
    std::uint64_t writeOrderEpoch = 0;
    bool writeOrderStale = true;

    // Contact tracking, reused from step to step.
    struct PairEntry {
        std::uint64_t key;
        int manifold;
    };
    std::vector<PairEntry> currentPairs;
    std::vector<std::uint64_t> previousKeys;
    std::vector<std::uint64_t> nextKeys;
    std::vector<PendingContact> pendingContacts;

    // Queries.
    btSphereShape querySphere{1.0f};
    btCollisionObject queryObject;

    // PhysicsBodies.cpp
    void ProcessDirty();
    void Rebuild(GameObject& go, bool reshape);
    void BuildBody(int index, Rigidbody* rb);
    void FreeSlot(int index);
    void RemoveFromWorld(BodySlot& s);
    void AddToWorld(BodySlot& s);
    void ApplyScale(BodySlot& s, const glm::vec3& scale);
    void UpdateMass(BodySlot& s, Rigidbody& rb);
    void ApplySettings(BodySlot& s, Rigidbody& rb);
    /// Pushes transform changes (and, with step > 0, pending forces) to the bodies.
    void SyncFromTransforms(float step);
    void RefreshWriteOrder();
    void WriteBack();
    BodySlot* SlotOf(const btCollisionObject* obj);
    bool SameAssembly(const btCollisionObject* a, const btCollisionObject* b);
    void Readd(BodySlot& s);
    void RefreshLayers(int a, int b);

    // PhysicsContacts.cpp
    void GatherContacts();
    void DispatchContacts();
};

/// The collider of `slot` that a contact or hit reports by compound child index.
Collider* ColliderAt(const BodySlot& slot, int childIndex);

}  // namespace engine
