#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, seen from the object that receives the callback.
struct ContactPoint {
    glm::vec3 point{0.0f};    ///< world position, midway between the two surfaces
    glm::vec3 normal{0.0f};   ///< unit normal pointing from the other collider towards this one
    float separation = 0.0f;  ///< metres; negative while the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What OnCollisionEnter receives: the other object of a pair that has just started touching.
/// The pointers are valid during the callback only (keep a Ref to hold on to them).
struct Collision {
    static constexpr int kMaxContacts = 4;

    GameObject* gameObject = nullptr;  ///< the other object
    Rigidbody* rigidbody = nullptr;    ///< the other object's body, null when it is static
    Collider* collider = nullptr;      ///< the other collider
    Transform* transform = nullptr;    ///< the other object's transform
    /// Velocity of the other object relative to this one just before the step (m/s).
    glm::vec3 relativeVelocity{0.0f};
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;

    /// Contact `i` (0 ≤ i < contactCount).
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<std::size_t>(i)]; }
};

}  // namespace engine
