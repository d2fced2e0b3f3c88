#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneSystem.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Scene;
struct PhysicsWorldState;

/// Every layer, as a mask for queries.
inline constexpr int kAllLayers = ~0;

/// The scene's physics: a Bullet world with one body per object that has colliders (or a
/// Rigidbody). Add it with `scene.AddSystem<PhysicsWorld>()`. Each fixed step it pushes
/// transform changes to the bodies, steps Bullet exactly once by the step length, writes
/// moving bodies back to their transforms and then calls OnCollisionEnter / OnTriggerEnter
/// for pairs that started touching in that step. Metres, seconds, gravity (0, -9.81, 0).
class PhysicsWorld : public SceneSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current scene's world, or null.
    static PhysicsWorld* Get();
    /// The world of `scene`, or null.
    static PhysicsWorld* Of(const Scene& scene);

    /// One step of `step` seconds (the scene passes its 0.02 s fixed step).
    void FixedStep(float step) override;
    /// Wall time of the last bare Bullet step inside FixedStep, in microseconds (benchmarks
    /// compare it with the whole frame).
    double lastBulletStepMicros() const { return lastBulletStepMicros_; }
    void OnObjectDestroyed(GameObject& go) override;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    /// Stops (or restores) contacts between objects of layers a and b (0..31).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// Closest non-trigger collider on `layerMask` along the ray within `maxDistance` metres.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
    /// Colliders (triggers included) on `layerMask` touching the sphere; appended to `out`.
    void OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                       std::vector<Collider*>& out);

    /// Applies pending body changes and transform moves now (queries do this themselves).
    void SyncTransforms();

    /// Engine: the object's colliders or Rigidbody were enabled, disabled or changed; its body
    /// is brought up to date before the world is next used. Without `reshape` a body whose
    /// colliders and Rigidbody are unchanged is reused (pooled objects); with it the shapes
    /// are built again (a collider's size changed).
    void MarkDirty(GameObject& go, bool reshape = false);
    /// Engine: pushes a Rigidbody's mass, drag, gravity and constraints to its body.
    void ApplySettings(Rigidbody& rb);

    /// Bodies in the Bullet world once pending changes are applied.
    std::size_t bodyCount();
    /// The underlying Bullet world (benchmarks and diagnostics).
    btDiscreteDynamicsWorld& dynamicsWorld();

  private:
    double lastBulletStepMicros_ = 0.0;
    std::unique_ptr<PhysicsWorldState> state_;
};

}  // namespace engine
