/*
 * Forwards the static calls of game code to whatever world PhysicsWorld::Get returns at that
 * moment; no world pointer is kept between calls. World is the gate they share: it logs the
 * caller's name when there is no world. In that case the boolean queries return false, the overlap
 * list is empty, the setters do nothing and gravity falls back to a fixed vector.
 */
#include "engine/physics/Physics.h"

#include <spdlog/spdlog.h>

namespace engine {

namespace {
PhysicsWorld* World(const char* what) {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) spdlog::warn("Physics::{}: the current scene has no PhysicsWorld", what);
    return w;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* w = World("Raycast");
    return w && w->Raycast(ray, hit, maxDistance, layerMask);
}

// A miss and a missing world look the same to the caller: both give false.
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              int layerMask) {
    std::vector<Collider*> out;
    if (PhysicsWorld* w = World("OverlapSphere")) w->OverlapSphere(center, radius, layerMask, out);
    return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = World("IgnoreLayerCollision")) w->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = World("GetIgnoreLayerCollision");
    return w && w->GetIgnoreLayerCollision(a, b);
}

glm::vec3 Physics::gravity() {
    PhysicsWorld* w = World("gravity");
    return w ? w->gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const glm::vec3& g) {
    if (PhysicsWorld* w = World("setGravity")) w->setGravity(g);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = World("SyncTransforms")) w->SyncTransforms();
}

}  // namespace engine
