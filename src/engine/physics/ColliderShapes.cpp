// Shape construction and scaling of the three collider kinds.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"

namespace engine {

namespace {
constexpr float kMinScale = 1e-4f;   // Bullet divides by the previous scale
constexpr float kMaxMargin = 0.04f;  // Bullet's default collision margin
// Shared lower bound for the box size, the sphere and capsule radius and the result of the box's
// MinHalfExtent.
constexpr float kMinSize = 1e-4f;

// A mirrored axis counts by its absolute value and a flattened one is lifted to kMinScale: (-2, 0,
// 1) becomes (2, 0.0001, 1).
glm::vec3 SafeScale(const glm::vec3& s) {
    return glm::max(glm::abs(s), glm::vec3(kMinScale));
}

// Negative values and NaN fail the comparison as well, so they too come back as kMinSize with a
// warning.
float Positive(float v, const char* what) {
    if (v >= kMinSize) return v;
    spdlog::warn("collider {} {} is too small; using {}", what, v, kMinSize);
    return kMinSize;
}
}  // namespace

// --- BoxCollider ---

void BoxCollider::setSize(const glm::vec3& s) {
    if (size_ == s) return;
    size_ = s;
    ShapeChanged();
}

// Writes the member directly, without the ShapeChanged call that setSize makes.
void BoxCollider::Deserialize(const nlohmann::json& j) {
    Collider::Deserialize(j);
    size_ = fields::Vec3(j, "size", size_);
}

// btBoxShape takes half-extents: a size of (2, 1, 0) gives (1, 0.5, 0.00005). The object's scale
// is left out here and comes in through ScaleShape.
std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const {
    const glm::vec3 half = glm::max(glm::abs(size_), glm::vec3(kMinSize)) * 0.5f;
    return std::make_unique<btBoxShape>(bt::ToBt(half));
}

// The cast relies on the shape having come from this class's CreateShape. Bullet takes the scaling
// as an absolute value, so a second call with the same scale changes nothing.
void BoxCollider::ScaleShape(btCollisionShape& shape, const glm::vec3& lossyScale) const {
    auto& box = static_cast<btBoxShape&>(shape);
    box.setLocalScaling(bt::ToBt(SafeScale(lossyScale)));
    // The margin sits inside the box; keep it well below the smallest half-extent.
    box.setMargin(std::min(kMaxMargin, 0.2f * MinHalfExtent(lossyScale)));
}

// ScaleShape derives the margin from this: a unit box at scale 0.1 has a half-extent of 0.05 and
// gets a margin of 0.01, while at scale 1 it has 0.5 and is capped at 0.04.
float BoxCollider::MinHalfExtent(const glm::vec3& lossyScale) const {
    const glm::vec3 half = glm::abs(size_) * SafeScale(lossyScale) * 0.5f;
    return std::max(kMinSize, std::min({half.x, half.y, half.z}));
}

// --- SphereCollider ---

void SphereCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    ShapeChanged();
}

void SphereCollider::Deserialize(const nlohmann::json& j) {
    Collider::Deserialize(j);
    radius_ = fields::Float(j, "radius", radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const {
    return std::make_unique<btSphereShape>(Positive(radius_, "radius"));
}

void SphereCollider::ScaleShape(btCollisionShape& shape, const glm::vec3& lossyScale) const {
    const glm::vec3 s = SafeScale(lossyScale);
    // A sphere cannot turn into an ellipsoid, so the largest axis drives all three: at scale (1,
    // 3, 2) a radius of 0.5 acts as 1.5.
    const float m = std::max({s.x, s.y, s.z});
    shape.setLocalScaling(btVector3(m, m, m));
}

float SphereCollider::MinHalfExtent(const glm::vec3& lossyScale) const {
    const glm::vec3 s = SafeScale(lossyScale);
    return std::abs(radius_) * std::max({s.x, s.y, s.z});
}

// --- CapsuleCollider ---

void CapsuleCollider::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // The range matters because ScaleShape and MinHalfExtent index a vec3 with direction_. A bad
    // axis leaves the old one in place.
    if (axis < 0 || axis > 2) {
        spdlog::warn("capsule direction {} is not 0, 1 or 2", axis);
        return;
    }
    if (direction_ == axis) return;
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Deserialize(const nlohmann::json& j) {
    Collider::Deserialize(j);
    radius_ = fields::Float(j, "radius", radius_);
    height_ = fields::Float(j, "height", height_);
    // Held in a local until it is checked, so the throw leaves direction_ at its last valid value.
    const int dir = fields::Int(j, "direction", direction_);
    if (dir < 0 || dir > 2) throw TemplateError("field 'direction' must be 0, 1 or 2");
    direction_ = dir;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape() const {
    const float r = Positive(radius_, "radius");
    // Bullet's capsule height leaves out the two caps: height 2 with radius 0.5 gives a cylinder
    // of 1. A height below twice the radius gives 0, which is a ball.
    const float cylinder = std::max(0.0f, height_ - 2.0f * r);
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

void CapsuleCollider::ScaleShape(btCollisionShape& shape, const glm::vec3& lossyScale) const {
    const glm::vec3 s = SafeScale(lossyScale);
    const int a = direction_;
    // The two axes across the capsule share the larger scale, so its section stays round. With
    // direction 1 and scale (2, 3, 1), radial is 2 and the scaling becomes (2, 3, 2).
    const float radial = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    glm::vec3 scaling(radial);
    scaling[a] = s[a];
    shape.setLocalScaling(bt::ToBt(scaling));
}

// The length never counts here: the caps alone reach one scaled radius along the axis, so the
// radius is the smallest half-extent.
float CapsuleCollider::MinHalfExtent(const glm::vec3& lossyScale) const {
    const glm::vec3 s = SafeScale(lossyScale);
    const int a = direction_;
    return std::abs(radius_) * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
}

}  // namespace engine
