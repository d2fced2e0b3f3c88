// Contact pairs from step to step: a pair that starts touching gets one OnCollisionEnter
// (or OnTriggerEnter) on both objects; staying in touch fires nothing more.
#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FaultGuard.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Bullet may report the two bodies in either order, so the smaller serial always goes in the upper
// half: (7, 3) and (3, 7) both give 3 × 2^32 + 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// By the time contacts are gathered the solver has already changed the velocity of a dynamic body,
// so the value saved before the step is used. Other bodies keep the velocity Bullet holds for
// them.
glm::vec3 VelocityOf(const BodySlot& s) {
    return s.dynamic ? s.velocityBeforeStep : bt::ToGlm(s.body->getLinearVelocity());
}
}  // namespace

// Finds the pairs that touch now but did not at the last call, and records them for
// DispatchContacts. No callback runs here, so the manifolds stay valid throughout.
void PhysicsWorldState::GatherContacts() {
    currentPairs.clear();
    pendingContacts.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // A manifold can exist while only the bounding boxes overlap; without points there is no
        // touch.
        if (m->getNumContacts() == 0) continue;
        const BodySlot* a = SlotOf(m->getBody0());
        const BodySlot* b = SlotOf(m->getBody1());
        if (!a || !b) continue;
        // Keyed by serial and not by slot index, so a rebuilt body, or another object in a reused
        // slot, counts as a new partner and fires its enter callback again.
        currentPairs.push_back({PairKey(a->serial, b->serial), i});
    }
    // Sorting brings the manifolds of one pair together and lets a single pass compare them with
    // previousKeys, which is sorted because it was built the same way.
    std::sort(currentPairs.begin(), currentPairs.end(),
              [](const PairEntry& x, const PairEntry& y) { return x.key < y.key; });

    nextKeys.clear();
    std::size_t p = 0;
    for (std::size_t i = 0; i < currentPairs.size(); ++i) {
        // With previous keys 5 and 9 and current keys 5, 7, 7 and 9, only 7 is reported, and only
        // once. nextKeys ends as 5, 7, 9 and becomes the previous list.
        const std::uint64_t key = currentPairs[i].key;
        if (!nextKeys.empty() && nextKeys.back() == key) continue;  // a second manifold
        nextKeys.push_back(key);
        while (p < previousKeys.size() && previousKeys[p] < key) ++p;
        if (p < previousKeys.size() && previousKeys[p] == key) continue;  // still touching

        const btPersistentManifold* m =
            dispatcher.getManifoldByIndexInternal(currentPairs[i].manifold);
        const BodySlot& a = *SlotOf(m->getBody0());
        const BodySlot& b = *SlotOf(m->getBody1());
        // Everything is copied out of the manifold, since a callback may rebuild bodies and so
        // destroy it before the other side is served.
        PendingContact c{};
        c.slotA = a.body->getUserIndex();
        c.slotB = b.body->getUserIndex();
        c.serialA = a.serial;
        c.serialB = b.serial;
        // One trigger side is enough to make both objects receive the trigger callback.
        c.trigger = a.trigger || b.trigger;
        c.count = std::min(m->getNumContacts(), Collision::kMaxContacts);
        for (int k = 0; k < c.count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            auto& out = c.points[static_cast<std::size_t>(k)];
            out.point = bt::ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            out.normalOnB = bt::ToGlm(pt.m_normalWorldOnB);
            out.distance = pt.getDistance();
            // The child indices are kept as numbers and turned into colliders only at dispatch,
            // through ColliderAt.
            out.childA = pt.m_index0;
            out.childB = pt.m_index1;
        }
        c.velocityA = VelocityOf(a);
        c.velocityB = VelocityOf(b);
        pendingContacts.push_back(c);
    }
    // The two vectors trade their storage. A pair that has parted is missing from the new list, so
    // touching again counts as a new start.
    previousKeys.swap(nextKeys);
}

namespace {
// The slot still holds the body the contact was found on.
const BodySlot* Live(const std::vector<BodySlot>& slots, int index, std::uint32_t serial) {
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    const BodySlot& s = slots[static_cast<std::size_t>(index)];
    if (!s.go || !s.inWorld || s.serial != serial || !s.go->activeInHierarchy()) return nullptr;
    return &s;
}

// Gives null for a static object, and also when the Rigidbody is no longer live or is linked to
// another body.
Rigidbody* BodyOf(const BodySlot& s) {
    return s.rb && s.rb->live() && s.rb->body() == s.body.get() ? s.rb : nullptr;
}
}  // namespace

void PhysicsWorldState::DispatchContacts() {
    // Callbacks may add forces, deactivate objects or run queries (which can rebuild bodies),
    // so each side is checked again just before it is called.
    for (std::size_t e = 0; e < pendingContacts.size(); ++e) {
        // Copied, so the record stays whole even if a callback changes the vector.
        const PendingContact c = pendingContacts[e];
        for (int side = 0; side < 2; ++side) {
            const bool isA = side == 0;
            const BodySlot* self =
                Live(slots, isA ? c.slotA : c.slotB, isA ? c.serialA : c.serialB);
            const BodySlot* other =
                Live(slots, isA ? c.slotB : c.slotA, isA ? c.serialB : c.serialA);
            // If either side is gone the callback is skipped, so the second object hears nothing
            // when the first one's callback removed a partner.
            if (!self || !other) continue;
            Collision col;
            col.gameObject = other->go;
            col.rigidbody = BodyOf(*other);
            col.transform = &other->go->transform();
            // Velocity of the other as seen from this side: if A moves at 3 m/s towards a resting
            // B, A receives -3 along that direction and B receives +3.
            col.relativeVelocity = isA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
            col.contactCount = c.count;
            for (int k = 0; k < c.count; ++k) {
                const auto& in = c.points[static_cast<std::size_t>(k)];
                auto& out = col.contacts[static_cast<std::size_t>(k)];
                out.point = in.point;
                out.normal = isA ? in.normalOnB : -in.normalOnB;  // from the other towards this
                out.separation = in.distance;
                out.thisCollider = ColliderAt(*self, isA ? in.childA : in.childB);
                out.otherCollider = ColliderAt(*other, isA ? in.childB : in.childA);
            }
            col.collider = c.count > 0 ? col.contacts[0].otherCollider : ColliderAt(*other, -1);
            // The slots are not read again for this side after this point, because a callback may
            // make the vector grow and leave self and other dangling.
            GameObject* go = self->go;
            const auto& comps = go->components();
            // Goes by index and reads the size each round, so no iterator is held across a
            // callback.
            for (std::size_t i = 0; i < comps.size(); ++i) {
                Component* comp = comps[i].get();
                // Checked for each component in turn, because an earlier callback may have
                // disabled this one or its object.
                if (!comp->isActiveAndEnabled()) continue;
                if (c.trigger)
                    GuardCallback("OnTriggerEnter", comp,
                                  [&] { comp->OnTriggerEnter(col.collider); });
                else
                    GuardCallback("OnCollisionEnter", comp, [&] { comp->OnCollisionEnter(col); });
            }
        }
    }
    pendingContacts.clear();
}

}  // namespace engine
