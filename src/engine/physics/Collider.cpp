/*
 * Keeps a collider's settings and reports changes to the physics world. The setters and the enable
 * hooks end in ShapeChanged, which marks the object dirty and leaves the rebuilding to the world.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"

namespace engine {

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider::setCenter(const glm::vec3& c) {
    if (center_ == c) return;
    center_ = c;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    Rigidbody* rb = gameObject()->GetComponent<Rigidbody>();
    return rb && rb->live() ? rb : nullptr;
}

void Collider::Deserialize(const nlohmann::json& j) {
    isTrigger_ = fields::Bool(j, "isTrigger", isTrigger_);
    center_ = fields::Vec3(j, "center", center_);
}

void Collider::OnEnable() {
    // Set before the notice, so the world sees the new state; false because the geometry is
    // unchanged.
    live_ = true;
    ShapeChanged(false);
}

void Collider::OnDisable() {
    live_ = false;
    ShapeChanged(false);
}

void Collider::ShapeChanged(bool reshape) {
    if (!gameObject()) return;
    // Without a physics world the change is simply kept in the fields.
    if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->MarkDirty(*gameObject(), reshape);
}

}  // namespace engine
