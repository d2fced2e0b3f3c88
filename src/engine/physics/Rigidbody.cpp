/*
 * Holds a Rigidbody's settings, motion and queued pushes, and passes them to physics by different
 * routes. Mass, drag, gravity and constraints go to an existing body at once through PushSettings.
 * Enabling, disabling or switching kinematic marks the object dirty, and the world updates its
 * body later. Forces and move targets wait in members for the next step. Without a body, getters
 * fall back to stored values or the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"

namespace engine {

namespace {
// One milligram. Bullet reads a mass of 0 as an immovable body, so zero has to be kept out.
constexpr float kMinMass = 1e-6f;
}

PhysicsWorld* Rigidbody::world() const {
    return gameObject() ? PhysicsWorld::Of(scene()) : nullptr;
}

void Rigidbody::Changed() {
    if (PhysicsWorld* w = world(); w && gameObject()) w->MarkDirty(*gameObject());
}

void Rigidbody::PushSettings() {
    if (PhysicsWorld* w = world(); w && body_.get()) w->ApplySettings(*this);
}

void Rigidbody::setMass(float kg) {
    // The negated test also turns away NaN, which would pass a plain "less than" check.
    if (!(kg >= kMinMass)) {
        spdlog::warn("Rigidbody mass {} is not above zero; keeping {}", kg, mass_);
        return;
    }
    mass_ = kg;
    PushSettings();
}

void Rigidbody::setDrag(float d) {
    drag_ = d < 0.0f ? 0.0f : d;
    PushSettings();
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = d < 0.0f ? 0.0f : d;
    PushSettings();
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    PushSettings();
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    if (body_.get()) {  // the rebuilt body keeps the motion it had
        // velocity_ holds the last value set, not the present motion. If 5 m/s was set and drag
        // has cut it to 3, the copy makes the next body start at 3.
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    isKinematic_ = on;
    Changed();
}

void Rigidbody::setConstraints(int flags) {
    constraints_ = flags & kFreezeAll;
    PushSettings();
}

void Rigidbody::setFreezeRotation(bool on) {
    setConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

glm::vec3 Rigidbody::velocity() const {
    return body_.get() ? bt::ToGlm(body_.get()->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    velocity_ = v;
    // A kinematic body takes its velocity from following its transform, so the value is stored but
    // not pushed. activate(true) is needed because a sleeping body would not move.
    if (btRigidBody* b = body_; b && !isKinematic_) {
        b->setLinearVelocity(bt::ToBt(v));
        b->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_.get() ? bt::ToGlm(body_.get()->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = body_; b && !isKinematic_) {
        b->setAngularVelocity(bt::ToBt(w));
        b->activate(true);
    }
}

glm::vec3 Rigidbody::position() const {
    // Reads Bullet's pose, so a transform edited since the last sync doesn't show here yet.
    if (btRigidBody* b = body_) return bt::ToGlm(b->getWorldTransform().getOrigin());
    return gameObject() ? transform().position() : glm::vec3(0.0f);
}

glm::quat Rigidbody::rotation() const {
    if (btRigidBody* b = body_) return bt::ToGlm(b->getWorldTransform().getRotation());
    return gameObject() ? transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Mass-free modes are scaled by mass at the call. With mass 2, an acceleration of 3 queues a force
// of 6; a later setMass doesn't rescale what is already queued.
void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += f;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += f * mass_;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += f;
            break;
        case ForceMode::VelocityChange:
            pendingImpulse_ += f * mass_;
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode) {
    // Torques are read with unit inertia for the mass-free modes, like a force on a point mass.
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += t;
            break;
        case ForceMode::Acceleration:
            pendingTorque_ += t * mass_;
            break;
        case ForceMode::Impulse:
            pendingAngularImpulse_ += t;
            break;
        case ForceMode::VelocityChange:
            pendingAngularImpulse_ += t * mass_;
            break;
    }
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    movePosition_ = p;
    // A flag marks the request, since any position, the origin included, is a valid target. The
    // last call before the step wins.
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    moveRotation_ = glm::normalize(q);
    hasMoveRotation_ = true;
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = body_;
    return b && !isKinematic_ && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = body_) b->activate(true);
}

void Rigidbody::Deserialize(const nlohmann::json& j) {
    const float m = fields::Float(j, "mass", mass_);
    // Checked before mass_ is assigned, so a bad template value throws without replacing the
    // current mass.
    if (!(m >= kMinMass)) throw TemplateError("field 'mass' must be above zero");
    mass_ = m;
    drag_ = fields::Float(j, "drag", drag_);
    angularDrag_ = fields::Float(j, "angularDrag", angularDrag_);
    useGravity_ = fields::Bool(j, "useGravity", useGravity_);
    isKinematic_ = fields::Bool(j, "isKinematic", isKinematic_);
    constraints_ = fields::Int(j, "constraints", constraints_) & kFreezeAll;
    // Adds to the constraints just read; false does not clear rotation flags set there.
    if (fields::Bool(j, "freezeRotation", false)) constraints_ |= kFreezeRotation;
}

void Rigidbody::OnEnable() {
    live_ = true;
    Changed();
}

void Rigidbody::OnDisable() {
    live_ = false;
    // A body that leaves the world starts again at rest.
    if (body_.get()) velocity_ = angularVelocity_ = glm::vec3(0.0f);
    // The slot owns the body, so this only drops the link. Clearing it now lets ApplySettings and
    // Raycast see the mismatch before the queued change is processed.
    body_ = nullptr;
    Changed();
}

}  // namespace engine
