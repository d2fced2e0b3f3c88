#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider: total `height` (caps included) along `direction` (0 = X, 1 = Y,
/// 2 = Z) and `radius`, in local units. The height scales with that axis of the lossy scale,
/// the radius with the larger of the other two. Template: {"type": "CapsuleCollider",
/// "radius": 0.5, "height": 2, "direction": 1, "center": [0, 0, 0]}.
class CapsuleCollider : public ComponentT<CapsuleCollider, Collider> {
  public:
    static constexpr const char* kTypeName = "CapsuleCollider";

    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

    void Deserialize(const nlohmann::json& j) override;
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void ScaleShape(btCollisionShape& shape, const glm::vec3& lossyScale) const override;
    float MinHalfExtent(const glm::vec3& lossyScale) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
