#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box collider: `size` in the object's local units, centred on `center`.
/// Template: {"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0, 0], "isTrigger": false}.
class BoxCollider : public ComponentT<BoxCollider, Collider> {
  public:
    static constexpr const char* kTypeName = "BoxCollider";

    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& s);

    void Deserialize(const nlohmann::json& j) override;
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void ScaleShape(btCollisionShape& shape, const glm::vec3& lossyScale) const override;
    float MinHalfExtent(const glm::vec3& lossyScale) const override;

  private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
