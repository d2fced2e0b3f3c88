#pragma once

#include <glm/glm.hpp>
#include <limits>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace engine {

class Collider;

/// Queries and settings of the current scene's PhysicsWorld, for game code. Without a world
/// they log a line and find nothing.
class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Closest non-trigger hit along the ray on `layerMask` (bit n = layer n) within
    /// `maxDistance` metres.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers);
    /// Every collider (triggers included) on `layerMask` that touches the sphere.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                int layerMask = kAllLayers);
    /// Stops (or restores) contacts between the layers a and b.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static glm::vec3 gravity();
    static void setGravity(const glm::vec3& g);
    /// Pushes transform changes to the bodies now.
    static void SyncTransforms();
};

}  // namespace engine
