// Bodies of the physics world: building them from colliders, keeping them in step with the
// transforms, and writing moving bodies back.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
constexpr float kFriction = 0.6f;
constexpr float kStepForDrag = 0.02f;
// A static or kinematic object that jumps further than this between two steps was placed,
// not moved: it takes no velocity from the jump (and so flings nothing).
constexpr float kTeleportDistance = 1.0f;

// Bullet damps by (1 - d)^dt; our drag slows by 1 / (1 + drag × dt) per step.
float DragToDamping(float drag) {
    // Zero and negative drag both mean no damping.
    if (drag <= 0.0f) return 0.0f;
    // Raising the factor of one 0.02 s step to the power 50 gives the factor of a whole second,
    // which is what Bullet's damping describes. With drag 1, perStep is 0.9804, its 50th power
    // about 0.37 and the damping about 0.63; Bullet then gets back 0.9804 for a step of 0.02 s.
    // Other step lengths follow the same curve only approximately.
    const float perStep = 1.0f / (1.0f + drag * kStepForDrag);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / kStepForDrag), 0.0f, 1.0f);
}

int DepthOf(const GameObject* go) {
    int d = 0;
    for (const GameObject* p = go->parent(); p; p = p->parent()) ++d;
    return d;
}

bool HasOffset(const Collider* c) {
    return c->center() != glm::vec3(0.0f);
}
}  // namespace

// Maps the child index of a contact or query back to a collider. It works because BuildBody adds
// the compound's children in the order of slot.colliders. An index out of range, or a body with a
// single plain shape, gives the first collider.
Collider* ColliderAt(const BodySlot& slot, int childIndex) {
    if (slot.colliders.empty()) return nullptr;
    if (slot.compound && childIndex >= 0 && childIndex < static_cast<int>(slot.colliders.size()))
        return slot.colliders[static_cast<std::size_t>(childIndex)];
    return slot.colliders.front();
}

// The user index is only a hint: the slot must still own this very object, otherwise the result is
// null. A negative or too large index gives null as well.
BodySlot* PhysicsWorldState::SlotOf(const btCollisionObject* obj) {
    const int i = obj->getUserIndex();
    if (i < 0 || i >= static_cast<int>(slots.size())) return nullptr;
    BodySlot& s = slots[static_cast<std::size_t>(i)];
    return s.body.get() == obj ? &s : nullptr;
}

// A collider-only body under another body's object moves with it; the two never collide.
bool PhysicsWorldState::SameAssembly(const btCollisionObject* a, const btCollisionObject* b) {
    // Only a side without a dynamic body can belong to the other's assembly, so two dynamic bodies
    // in one hierarchy still collide.
    BodySlot* sa = SlotOf(a);
    BodySlot* sb = SlotOf(b);
    if (!sa || !sb) return false;
    if (!sa->dynamic && sa->go->IsChildOf(sb->go)) return true;
    if (!sb->dynamic && sb->go->IsChildOf(sa->go)) return true;
    return false;
}

// Bullet asks this when two bounding boxes begin to overlap and then keeps the pair, so a later
// change of layer or mask needs Readd to have the question asked again. Both sides must accept the
// other's group, and at least one must be dynamic.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return !state->SameAssembly(a, b);
}

void PhysicsWorldState::ProcessDirty() {
    // Rebuilding can mark more objects (never in practice); take them in the next round.
    while (!dirty.empty()) {
        // The swap leaves dirty empty before any rebuild, so objects marked meanwhile are
        // collected apart from the batch being iterated.
        dirtyBatch.swap(dirty);
        for (auto& d : dirtyBatch)
            if (GameObject* go = d.go.get()) Rebuild(*go, d.reshape);
        dirtyBatch.clear();
    }
}

// Brings one object's slot in line with its live components. The outcome is a freed slot, a body
// taken out of the world, a newly built body or the old body put back. Passing reshape forces a
// new body even when the parts are the same.
void PhysicsWorldState::Rebuild(GameObject& go, bool reshape) {
    auto found = slotOf.find(&go);
    const int existing = found == slotOf.end() ? -1 : found->second;
    if (go.isDestroying()) {
        if (existing >= 0) FreeSlot(existing);
        return;
    }
    // An inactive object keeps its slot and body outside the world, so that activating it again
    // can reuse them.
    if (!go.activeInHierarchy()) {
        if (existing >= 0) RemoveFromWorld(slots[static_cast<std::size_t>(existing)]);
        return;
    }
    scratchColliders.clear();
    Rigidbody* rb = nullptr;
    for (auto& c : go.components()) {
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->live())
            scratchColliders.push_back(col);
        else if (auto* r = dynamic_cast<Rigidbody*>(c.get()); r && r->live() && !rb)
            rb = r;
    }
    // A lone Rigidbody still gets a body, and lone colliders get a static one; only an object with
    // neither gives up its slot.
    if (scratchColliders.empty() && !rb) {
        if (existing >= 0) FreeSlot(existing);
        return;
    }
    int index = existing;
    if (index < 0) {
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<int>(slots.size());
            slots.emplace_back();
        }
        slots[static_cast<std::size_t>(index)].go = &go;
        slotOf[&go] = index;
    }
    // Taken only after emplace_back, which may move the slots and leave earlier references
    // dangling.
    BodySlot& s = slots[static_cast<std::size_t>(index)];
    // The collider lists are compared in order, because ColliderAt relies on child i being
    // collider i. A switch between kinematic and dynamic also needs a new body.
    const bool same = !reshape && s.body && s.colliders == scratchColliders && s.rb == rb &&
                      s.wantKinematic == (rb && rb->isKinematic());
    if (!same) {
        BuildBody(index, rb);
    } else {
        // Same parts as before: reuse the body. A Rigidbody that was disabled meanwhile (its
        // object deactivated and activated again) starts from the motion it holds now.
        const bool reentered = !s.inWorld || (rb && rb->body_.get() != s.body.get());
        if (reentered) {
            s.fresh = true;
            // RemoveFromWorld zeroed the velocities when the body left, so the values stored in
            // the Rigidbody are put back.
            if (rb && s.dynamic) {
                s.body->setLinearVelocity(bt::ToBt(rb->velocity_));
                s.body->setAngularVelocity(bt::ToBt(rb->angularVelocity_));
            }
            AddToWorld(s);
        }
        if (rb) rb->body_ = s.body.get();
    }
}

// Replaces the slot's body and shapes from scratchColliders, which Rebuild must have filled just
// before. The order matters: save the motion, drop the old body before its shapes, build and scale
// the shape, create the body, apply mass and flags, and only then add it to the world.
void PhysicsWorldState::BuildBody(int index, Rigidbody* rb) {
    BodySlot& s = slots[static_cast<std::size_t>(index)];
    if (s.body) {
        // The same live Rigidbody keeps the motion of its old body.
        if (rb && s.rb == rb && rb->body_.get() == s.body.get() && s.dynamic) {
            // Read before RemoveFromWorld, which sets both velocities to zero.
            rb->velocity_ = bt::ToGlm(s.body->getLinearVelocity());
            rb->angularVelocity_ = bt::ToGlm(s.body->getAngularVelocity());
        }
        RemoveFromWorld(s);
        s.body.reset();
    }
    s.shape.reset();
    s.childShapes.clear();
    s.colliders = scratchColliders;
    s.rb = rb;
    s.wantKinematic = rb && rb->isKinematic();
    s.dynamic = rb && !rb->isKinematic();
    s.kinematic = s.wantKinematic;
    s.fresh = true;
    writeOrderStale = true;
    // Each built body gets a new serial, so contacts recorded for the old body no longer match
    // this slot, even though its index is unchanged. Zero is skipped when the counter wraps.
    s.serial = nextSerial++;
    if (nextSerial == 0) nextSerial = 1;

    int triggers = 0;
    for (Collider* c : s.colliders) triggers += c->isTrigger() ? 1 : 0;
    // The body is a trigger only if it has colliders and all of them are triggers, since the
    // response flag below holds for the whole body.
    s.trigger = triggers > 0 && triggers == static_cast<int>(s.colliders.size());
    if (triggers > 0 && !s.trigger)
        spdlog::warn("'{}' mixes trigger and solid colliders; all of them act solid", s.go->name());

    // A single collider at the origin uses its shape directly. Several colliders, or one with an
    // offset, need a compound, because a plain shape always sits at the body's origin.
    if (s.colliders.empty()) {
        s.compound = false;
        s.shape = std::make_unique<btEmptyShape>();
    } else if (s.colliders.size() == 1 && !HasOffset(s.colliders.front())) {
        s.compound = false;
        s.shape = s.colliders.front()->CreateShape();
    } else {
        s.compound = true;
        auto compound =
            std::make_unique<btCompoundShape>(false, static_cast<int>(s.colliders.size()));
        for (Collider* c : s.colliders) {
            // The slot owns the child shapes, as btCompoundShape keeps raw pointers only. The
            // children start at the identity, and ApplyScale moves them to their scaled centres.
            s.childShapes.push_back(c->CreateShape());
            btTransform t;
            t.setIdentity();
            compound->addChildShape(t, s.childShapes.back().get());
        }
        s.shape = std::move(compound);
    }

    const Transform& tr = s.go->transform();
    s.lastScale = tr.lossyScale();
    ApplyScale(s, s.lastScale);
    s.lastPosition = tr.position();
    s.lastRotation = tr.rotation();
    s.layer = s.go->layer();

    // Mass 0 makes the body static at first. Kinematic bodies add their flag below, and dynamic
    // ones get their mass in ApplySettings.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.shape.get());
    info.m_friction = kFriction;
    info.m_restitution = 0.0f;
    info.m_startWorldTransform = btTransform(bt::ToBt(s.lastRotation), bt::ToBt(s.lastPosition));
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserIndex(index);
    s.body->setUserIndex2(static_cast<int>(s.serial));
    int flags = s.body->getCollisionFlags();
    if (s.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (s.trigger || s.colliders.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    s.body->setCollisionFlags(flags);

    if (rb) {
        rb->body_ = s.body.get();
        if (s.dynamic) {
            // Must come before AddToWorld: addRigidBody looks at the static flag, and a body still
            // at mass 0 would be registered as static and not simulated.
            ApplySettings(s, *rb);
            s.body->setLinearVelocity(bt::ToBt(rb->velocity_));
            s.body->setAngularVelocity(bt::ToBt(rb->angularVelocity_));
        }
    }
    AddToWorld(s);
}

// Gives the shapes an absolute scale, so it can run again with the same value. BuildBody calls it
// before the body exists, which skips the sweep part; ApplySettings calls it again to fill that
// in.
void PhysicsWorldState::ApplyScale(BodySlot& s, const glm::vec3& scale) {
    if (s.colliders.empty()) return;
    if (!s.compound) {
        s.colliders.front()->ScaleShape(*s.shape, scale);
    } else {
        auto& compound = static_cast<btCompoundShape&>(*s.shape);
        for (std::size_t i = 0; i < s.colliders.size(); ++i) {
            s.colliders[i]->ScaleShape(*s.childShapes[i], scale);
            btTransform t;
            t.setIdentity();
            // The centre keeps the sign of the scale while the shapes use its absolute value, so a
            // mirrored object mirrors the offsets: centre x 0.5 at scale -2 lands at -1.
            t.setOrigin(bt::ToBt(s.colliders[i]->center() * scale));
            // Passing false puts off the bounding box, which is then recalculated once after the
            // loop.
            compound.updateChildTransform(static_cast<int>(i), t, false);
        }
        compound.recalculateLocalAabb();
    }
    if (s.body && s.dynamic) {
        // The thinnest collider decides for the whole body. A ball of radius 0.1 is swept, with a
        // sphere of 0.08, once it moves more than 0.1 m in a step, which at 0.02 s means above 5
        // m/s.
        float minHalf = s.colliders.front()->MinHalfExtent(scale);
        for (Collider* c : s.colliders) minHalf = std::min(minHalf, c->MinHalfExtent(scale));
        // Fast small bodies (balls) are swept so that they do not pass through thin boxes.
        s.body->setCcdMotionThreshold(minHalf);
        s.body->setCcdSweptSphereRadius(minHalf * 0.8f);
    }
}

void PhysicsWorldState::UpdateMass(BodySlot& s, Rigidbody& rb) {
    // btEmptyShape cannot compute an inertia, so a body without colliders takes its mass as the
    // inertia about each axis; mass 3 gives (3, 3, 3).
    btVector3 inertia(1.0f, 1.0f, 1.0f);
    if (s.colliders.empty())
        inertia *= rb.mass_;
    else
        s.shape->calculateLocalInertia(rb.mass_, inertia);
    // A mass other than 0 clears the static flag the body was built with; a mass of 0 would set it
    // again.
    s.body->setMassProps(rb.mass_, inertia);
    s.body->updateInertiaTensor();
}

// Pushes the Rigidbody's settings to its body, and does nothing for static or kinematic slots. The
// mass comes first, since Bullet stores gravity as a force worked out from it.
void PhysicsWorldState::ApplySettings(BodySlot& s, Rigidbody& rb) {
    if (!s.dynamic || !s.body) return;
    UpdateMass(s, rb);
    ApplyScale(s, s.lastScale);  // sets the sweep sizes now that the body exists
    s.body->setDamping(DragToDamping(rb.drag_), DragToDamping(rb.angularDrag_));
    int bflags = s.body->getFlags();
    if (rb.useGravity_) {
        bflags &= ~BT_DISABLE_WORLD_GRAVITY;
        s.body->setFlags(bflags);
        s.body->setGravity(bt::ToBt(gravity));
    } else {
        // Without this flag Bullet would give the body the world's gravity again whenever it is
        // added to the world.
        bflags |= BT_DISABLE_WORLD_GRAVITY;
        s.body->setFlags(bflags);
        s.body->setGravity(btVector3(0, 0, 0));
    }
    // A factor of 0 cancels motion along that axis: constraints of 10, which is X (2) plus Z (8),
    // give a linear factor of (0, 1, 0).
    const int c = rb.constraints_;
    s.body->setLinearFactor(btVector3((c & kFreezePositionX) ? 0.0f : 1.0f,
                                      (c & kFreezePositionY) ? 0.0f : 1.0f,
                                      (c & kFreezePositionZ) ? 0.0f : 1.0f));
    s.body->setAngularFactor(btVector3((c & kFreezeRotationX) ? 0.0f : 1.0f,
                                       (c & kFreezeRotationY) ? 0.0f : 1.0f,
                                       (c & kFreezeRotationZ) ? 0.0f : 1.0f));
    // A sleeping body would otherwise not react to its new settings until something touched it.
    s.body->activate(true);
}

// Takes layer, mask and pose from the object as it is now, since they may have changed while the
// body was outside. Calling it for a body already in the world does nothing.
void PhysicsWorldState::AddToWorld(BodySlot& s) {
    if (s.inWorld || !s.body) return;
    s.layer = s.go->layer();
    // A body without colliders joins no pair and no query.
    const int group = s.colliders.empty() ? 0 : static_cast<int>(1u << s.layer);
    const int mask =
        s.colliders.empty() ? 0 : static_cast<int>(layerMasks[static_cast<std::size_t>(s.layer)]);
    const btTransform t(bt::ToBt(s.go->transform().rotation()),
                        bt::ToBt(s.go->transform().position()));
    s.body->setWorldTransform(t);
    // Matching both transforms means that a kinematic body gets no velocity from the distance
    // between its old place and this one.
    s.body->setInterpolationWorldTransform(t);
    world.addRigidBody(s.body.get(), group, mask);
    // A kinematic body must not fall asleep, or Bullet would stop deriving its velocity from its
    // movement.
    if (s.kinematic)
        s.body->setActivationState(DISABLE_DEACTIVATION);
    else if (s.dynamic)
        s.body->activate(true);
    s.inWorld = true;
}

void PhysicsWorldState::RemoveFromWorld(BodySlot& s) {
    if (!s.inWorld) return;
    world.removeRigidBody(s.body.get());
    s.inWorld = false;
    s.body->setLinearVelocity(btVector3(0, 0, 0));
    s.body->setAngularVelocity(btVector3(0, 0, 0));
}

// The slot is emptied but stays in the vector, so the indices held by slotOf and by other bodies
// remain right. The map entry goes first, because its key is read from the slot.
void PhysicsWorldState::FreeSlot(int index) {
    BodySlot& s = slots[static_cast<std::size_t>(index)];
    RemoveFromWorld(s);
    slotOf.erase(s.go);
    s = BodySlot();
    freeSlots.push_back(index);
    writeOrderStale = true;
}

// Registers the body again with its current group and mask without losing its motion. AddToWorld
// wakes a dynamic body, so the old activation state is forced back and a sleeping body stays
// asleep.
void PhysicsWorldState::Readd(BodySlot& s) {
    const btVector3 v = s.body->getLinearVelocity();
    const btVector3 w = s.body->getAngularVelocity();
    const int activation = s.body->getActivationState();
    world.removeRigidBody(s.body.get());
    s.inWorld = false;
    AddToWorld(s);
    s.body->setLinearVelocity(v);
    s.body->setAngularVelocity(w);
    if (s.dynamic) s.body->forceActivationState(activation);
}

void PhysicsWorldState::RefreshLayers(int a, int b) {
    for (auto& s : slots)
        if (s.go && s.inWorld && (s.layer == a || s.layer == b)) Readd(s);
}

// Lists the dynamic slots by depth in the hierarchy, shallowest first. The list is kept until a
// slot is built or freed or the hierarchy epoch changes.
void PhysicsWorldState::RefreshWriteOrder() {
    if (!writeOrderStale && writeOrderEpoch == GameObject::hierarchyEpoch()) return;
    writeOrderStale = false;
    writeOrderEpoch = GameObject::hierarchyEpoch();
    writeOrder.clear();
    int maxDepth = 0;
    for (auto& s : slots) {
        if (!s.go || !s.dynamic) continue;
        s.depth = DepthOf(s.go);
        maxDepth = std::max(maxDepth, s.depth);
    }
    for (int d = 0; d <= maxDepth; ++d)
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i].go && slots[i].dynamic && slots[i].depth == d)
                writeOrder.push_back(static_cast<int>(i));
}

// Brings the bodies to their transforms before a step or a query. With a step of 0 only poses,
// scales and layers are matched, and pending forces wait for the next real step.
void PhysicsWorldState::SyncFromTransforms(float step) {
    for (auto& s : slots) {
        if (!s.go || !s.inWorld) continue;
        GameObject& go = *s.go;
        Transform& t = go.transform();
        btRigidBody& body = *s.body;
        if (go.layer() != s.layer) Readd(s);  // new group and mask
        // The Rigidbody counts only while it is live and linked to this very body; otherwise its
        // requests and forces are left alone.
        Rigidbody* rb = s.rb && s.rb->live() && s.rb->body_.get() == &body ? s.rb : nullptr;
        // The requested move goes through the transform, so the comparison below treats it like
        // any other change of placement.
        if (rb && rb->hasMovePosition_) {
            t.setPosition(rb->movePosition_);
            rb->hasMovePosition_ = false;
        }
        if (rb && rb->hasMoveRotation_) {
            t.setRotation(rb->moveRotation_);
            rb->hasMoveRotation_ = false;
        }
        // A placement nobody changed since the last match needs nothing (resting bodies,
        // still tables and their colliders).
        if (s.fresh || t.changeCount() != s.syncedChange) {
            const glm::vec3 scale = t.lossyScale();
            if (scale != s.lastScale) {
                s.lastScale = scale;
                ApplyScale(s, scale);
                // The inertia depends on the size of the shape, so it has to follow the new scale.
                if (rb && s.dynamic) UpdateMass(s, *rb);
                s.fresh = s.fresh || !s.dynamic;  // a resized table does not fling its load
            }
            const glm::vec3 pos = t.position();
            const glm::quat rot = t.rotation();
            if (s.fresh || pos != s.lastPosition || rot != s.lastRotation) {
                const btTransform pose(bt::ToBt(rot), bt::ToBt(pos));
                // A non-dynamic object moved by 0.1 m takes the kinematic path, and one moved by
                // 1.5 m is simply placed. Dynamic bodies are placed at either distance and keep
                // their velocity.
                const bool jump = glm::length(pos - s.lastPosition) > kTeleportDistance;
                if (s.dynamic || s.fresh || jump) {
                    body.setWorldTransform(pose);
                    body.setInterpolationWorldTransform(pose);
                    if (s.dynamic) body.activate(true);
                } else {
                    if (!s.kinematic) {  // a static collider that moves becomes kinematic
                        s.kinematic = true;
                        body.setCollisionFlags(body.getCollisionFlags() |
                                               btCollisionObject::CF_KINEMATIC_OBJECT);
                        body.setActivationState(DISABLE_DEACTIVATION);
                    }
                    // The interpolation transform stays at the old pose on purpose: the distance
                    // between the two, divided by the step, becomes the velocity, so 0.1 m in 0.02
                    // s gives 5 m/s.
                    body.setWorldTransform(pose);  // Bullet takes the velocity from the last pose
                }
                // Updates the broadphase box at once, so a query made before the next step finds
                // the body in its new place.
                world.updateSingleAabb(&body);
                s.lastPosition = pos;
                s.lastRotation = rot;
                s.fresh = false;
            }
            s.syncedChange = t.changeCount();
        }
        if (step > 0.0f && rb) {
            if (s.dynamic) {
                // Forces act over the step and impulses count in full: 10 N for 0.02 s adds 0.2 Ns
                // to the pending impulse.
                const glm::vec3 impulse = rb->pendingImpulse_ + rb->pendingForce_ * step;
                const glm::vec3 angular = rb->pendingAngularImpulse_ + rb->pendingTorque_ * step;
                if (impulse != glm::vec3(0.0f)) {
                    body.activate(true);
                    body.applyCentralImpulse(bt::ToBt(impulse));
                }
                if (angular != glm::vec3(0.0f)) {
                    body.activate(true);
                    body.applyTorqueImpulse(bt::ToBt(angular));
                }
            }
            // Cleared for kinematic bodies too, so forces do not pile up and fire when the body
            // turns dynamic.
            rb->pendingImpulse_ = rb->pendingForce_ = glm::vec3(0.0f);
            rb->pendingAngularImpulse_ = rb->pendingTorque_ = glm::vec3(0.0f);
        }
        // Taken after the impulses and before the solver, as the approach speed that contact
        // callbacks report.
        if (s.dynamic) s.velocityBeforeStep = bt::ToGlm(body.getLinearVelocity());
    }
}

void PhysicsWorldState::WriteBack() {
    // Parents first, so a child's world pose is final once written. A sleeping body is left
    // alone unless an ancestor was just written (then it is written too: it stays where it
    // lies when the parent moves on).
    RefreshWriteOrder();
    for (const int i : writeOrder) {
        BodySlot& s = slots[static_cast<std::size_t>(i)];
        if (!s.go || !s.inWorld || !s.dynamic) continue;
        Transform& t = s.go->transform();
        // An awake body is always written. The stale check catches a sleeping one whose world pose
        // was upset by an ancestor written earlier in this loop.
        if (!s.body->isActive() && !t.worldStale()) continue;
        const btTransform& pose = s.body->getWorldTransform();
        t.setPositionAndRotation(bt::ToGlm(pose.getOrigin()), bt::ToGlm(pose.getRotation()));
        // Read back from the transform instead of the body, because the way through local space
        // can round the values and the next sync compares exactly. Storing the change count keeps
        // that sync from taking this write for a move by game code.
        s.lastPosition = t.position();
        s.lastRotation = t.rotation();
        s.syncedChange = t.changeCount();
    }
}

}  // namespace engine
