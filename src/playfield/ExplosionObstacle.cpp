/*
 * Turns the first ball hit into one blast: sound, effect, outward pushes on nearby "Ob" bodies,
 * then the block's own removal.
 */
#include "playfield/ExplosionObstacle.h"

#include <spdlog/spdlog.h>

#include "core/GameSeams.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "playfield/SceneEffectMgr.h"

void ExplosionObstacle::HitObstacle(const engine::Collision&) {
    if (IsStartExplosion) return;
    // Set before the blast work, so further hits return at the guard above.
    IsStartExplosion = true;
    spdlog::debug("ExplosionObstacle {} explodes", gameObject()->name());
    GameSeams::Get().sounds->PlaySceneSound("ObExplosion");
    PlayEffect(SceneEffectMgr::kExplosionPool);
    const glm::vec3 center = Rid ? Rid->position() : transform().position();
    const std::vector<engine::Collider*> hits = engine::Physics::OverlapSphere(center, kRadius);
    for (engine::Collider* c : hits) {
        engine::GameObject* go = c ? c->gameObject() : nullptr;
        if (!go) continue;
        if (go == gameObject()) {
            DestroyObstacle();
        } else if (go->CompareTag("Ob")) {
            // The push grows with distance: an obstacle 0.5 m away gets a force of 250, one at 1 m
            // gets 500.
            if (auto* rb = go->GetComponent<engine::Rigidbody>())
                rb->AddForce((go->transform().position() - center) * kForce,
                             engine::ForceMode::Force);
        }
    }
    // Covers the case where the overlap query did not return the block's own collider.
    if (!IsGone()) DestroyObstacle();
}
