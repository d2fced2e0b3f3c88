#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// The closest hit of Physics::Raycast.
struct RaycastHit {
    glm::vec3 point{0.0f};   ///< world position where the ray meets the surface
    glm::vec3 normal{0.0f};  ///< unit surface normal at the point
    float distance = 0.0f;   ///< metres from the ray's origin
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< null for a static collider
    GameObject* gameObject = nullptr;
};

}  // namespace engine
