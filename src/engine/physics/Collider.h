#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/physics/NonCopied.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;

/// Base of the collider shapes. A collider gives its object a physical shape: with a
/// Rigidbody on the same object the body moves under physics, without one it is static and
/// follows its transform. Shapes scale with the object's lossy scale. A trigger reports
/// OnTriggerEnter instead of pushing things.
class Collider : public Component {
  public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    /// Offset of the shape from the object's origin, in the object's local units.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& c);
    /// The Rigidbody on this object, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    /// Reads "isTrigger" and "center"; shapes read their own sizes on top.
    void Deserialize(const nlohmann::json& j) override;

    /// Engine: the shape at unit scale (owned by the caller).
    virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
    /// Engine: sizes `shape` (made by CreateShape) for the object's lossy scale.
    virtual void ScaleShape(btCollisionShape& shape, const glm::vec3& lossyScale) const = 0;
    /// Engine: the smallest half-extent of the scaled shape, metres (for fast-motion checks).
    virtual float MinHalfExtent(const glm::vec3& lossyScale) const = 0;
    /// Engine: between OnEnable and OnDisable.
    bool live() const { return live_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    /// Asks the physics world to bring this object's body up to date before its next use;
    /// `reshape` when the shape itself changed.
    void ShapeChanged(bool reshape = true);

  private:
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    NonCopied<bool> live_;
};

}  // namespace engine
