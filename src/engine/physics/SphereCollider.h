#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere collider of `radius` (local units; scaled by the largest axis of the lossy
/// scale). Template: {"type": "SphereCollider", "radius": 0.5, "center": [0, 0, 0]}.
class SphereCollider : public ComponentT<SphereCollider, Collider> {
  public:
    static constexpr const char* kTypeName = "SphereCollider";

    float radius() const { return radius_; }
    void setRadius(float r);

    void Deserialize(const nlohmann::json& j) override;
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void ScaleShape(btCollisionShape& shape, const glm::vec3& lossyScale) const override;
    float MinHalfExtent(const glm::vec3& lossyScale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
