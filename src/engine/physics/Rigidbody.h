#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/ForceMode.h"
#include "engine/physics/NonCopied.h"
#include "engine/scene/Component.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

/// Puts its object under physics: it falls, is pushed and turns, and writes its pose back to
/// the transform after each step. Needs a collider on the same object to touch anything. A
/// kinematic body is not moved by physics but follows its transform (or MovePosition) and
/// carries what stands on it. Template: {"type": "Rigidbody", "mass": 1, "isKinematic": false,
/// "useGravity": true, "drag": 0, "angularDrag": 0.05, "constraints": 0}.
class Rigidbody : public ComponentT<Rigidbody> {
  public:
    static constexpr const char* kTypeName = "Rigidbody";

    /// Kilograms (above zero).
    float mass() const { return mass_; }
    void setMass(float kg);
    /// Linear drag: velocity loses drag × step of itself each step (per second, like air).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    /// RigidbodyConstraints flags.
    int constraints() const { return constraints_; }
    void setConstraints(int flags);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void setFreezeRotation(bool on);

    /// Metres per second, world space.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    /// Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    /// The body's world pose (the transform's until it has a body).
    glm::vec3 position() const;
    glm::quat rotation() const;

    /// Adds a force for the next step (see ForceMode).
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    /// Adds a torque (N·m, world axes) for the next step, read like AddForce.
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    /// Kinematic: moves to the world position during the next step, carrying what touches it.
    /// Dynamic: teleports there.
    void MovePosition(const glm::vec3& worldPosition);
    void MoveRotation(const glm::quat& worldRotation);

    bool IsSleeping() const;
    void WakeUp();

    void Deserialize(const nlohmann::json& j) override;

    /// Engine: between OnEnable and OnDisable.
    bool live() const { return live_; }
    /// Engine: the Bullet body while the object is in the physics world, else null.
    btRigidBody* body() const { return body_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldState;
    PhysicsWorld* world() const;
    void Changed();
    void PushSettings();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = kConstraintsNone;
    // Held while there is no body, handed to the body when it is made.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    // Gathered between steps; the world applies and clears them at the next step.
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 pendingImpulse_{0.0f};
    glm::vec3 pendingTorque_{0.0f};
    glm::vec3 pendingAngularImpulse_{0.0f};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};

    NonCopied<btRigidBody*> body_;
    NonCopied<bool> live_;
};

}  // namespace engine
