/*
 * Keeps local placement as the source of truth and derives world matrices, rotation and scale from
 * it on demand. A setter stores local values and then calls MarkDirty, which spreads through the
 * children; the next world getter calls Refresh, which first brings the parent chain up to date.
 * World setters convert into the parent's space and store the result as local values.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::quat Transform::Euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, so a vector turns about Z, then X, then Y. ToEuler relies
    // on this order.
    return qy * qx * qz;
}

// Undoes Euler by reading the angles from matrix entries. The third column is (sin y cos x, -sin
// x, cos y cos x), so its entries give x and y, and the second row gives z.
glm::vec3 Transform::ToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; the rotation is Ry * Rx * Rz.
    const float sx = -m[2][1];
    float x, y, z;
    // Past this limit, about 0.8 degrees from straight up or down, cos x is near zero and the
    // atan2 arguments below would be mostly rounding noise.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put everything into y
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With z taken as 0 the first column is (cos y, 0, -sin y). For example, Euler angles (90,
        // 30, 10) come back as (90, 20, 0), which is the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0.0f) deg[i] += 360.0f;
        // A separate test, because a tiny negative angle plus 360 can round to exactly 360, which
        // must become 0.
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    setLocalRotation(Euler(d));
}

void Transform::MarkDirty() {
    // A change that finds the values dirty is covered by the change that made them so: no
    // one has read them in between.
    if (dirty_) return;  // its descendants are dirty already
    // Several sets without a read in between count once. A new transform starts dirty, so sets
    // before its first read leave the count at 0.
    ++changes_;
    dirty_ = true;
    inverseDirty_ = true;
    for (auto& ch : owner_->children()) ch->transform().MarkDirty();
}

void Transform::Refresh() const {
    // translate × rotate × scale, composed directly.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    glm::mat4 local;
    local[0] = glm::vec4(r[0] * localScale_.x, 0.0f);
    local[1] = glm::vec4(r[1] * localScale_.y, 0.0f);
    local[2] = glm::vec4(r[2] * localScale_.z, 0.0f);
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (const Transform* p = parent()) {
        // localToWorld() refreshes a dirty parent, so it must run before the next two lines, which
        // read the parent's cached fields directly.
        world_ = p->localToWorld() * local;
        worldRotation_ = p->worldRotation_ * localRotation_;
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
    // The inverse is only flagged here; worldToLocal computes it when someone asks.
    inverseDirty_ = true;
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) Refresh();
    return world_;
}

const glm::mat4& Transform::worldToLocal() const {
    if (dirty_) Refresh();
    if (inverseDirty_) {
        inverse_ = glm::inverse(world_);
        inverseDirty_ = false;
    }
    return inverse_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

void Transform::setPosition(const glm::vec3& world) {
    if (Transform* p = parent()) {
        setLocalPosition(p->InverseTransformPoint(world));
    } else {
        setLocalPosition(world);
    }
}

glm::quat Transform::rotation() const {
    if (dirty_) Refresh();
    return worldRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    if (Transform* p = parent()) {
        // Removes the parent's turn: under a parent turned 90 degrees about Y, a world turn of 120
        // is stored as 30.
        setLocalRotation(glm::inverse(p->rotation()) * world);
    } else {
        setLocalRotation(world);
    }
}

void Transform::setPositionAndRotation(const glm::vec3& world, const glm::quat& worldRotation) {
    if (const Transform* p = parent()) {
        // Writes the fields directly, since each setter would call MarkDirty itself; the rotation
        // is therefore normalized here.
        localPosition_ = p->InverseTransformPoint(world);
        localRotation_ = glm::normalize(glm::inverse(p->rotation()) * worldRotation);
    } else {
        localPosition_ = world;
        localRotation_ = glm::normalize(worldRotation);
    }
    MarkDirty();
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(Euler(d));
}

glm::vec3 Transform::lossyScale() const {
    if (dirty_) Refresh();
    return worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right applies the new turn in the object's own frame; on the left it
    // would turn about the parent's axes.
    setLocalRotation(localRotation_ * Euler(degrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it is.
    if (glm::length(dir) < 1e-6f) return;
    // Forward is +Z in our object space.
    setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace engine
