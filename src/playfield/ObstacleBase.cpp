/*
 * Runs the life of an obstacle from collisions and a periodic position check to its removal. A
 * collision can mark experience as owed and call the kind's HitObstacle; DestroyObstacle later
 * settles that mark and ends in DestroySelf. The object outlives its removal until the end of the
 * frame, so the entry points test IsGone first.
 */
#include "playfield/ObstacleBase.h"

#include "core/GameSeams.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"
#include "engine/time/Time.h"
#include "playfield/ObjectPoolManager.h"

void ObstacleBase::Deserialize(const nlohmann::json& j) {
    const int t = engine::fields::Int(j, "CurObstacleType", static_cast<int>(_CurObstacleType));
    // The range must match the enum, whose last value is 7. The cast itself would accept an 8.
    if (t < 0 || t > 7)
        throw engine::TemplateError("field 'CurObstacleType' is not an obstacle kind");
    _CurObstacleType = static_cast<ObstacleType>(t);
}

void ObstacleBase::Awake() {
    Rid = gameObject()->GetComponent<engine::Rigidbody>();
}

void ObstacleBase::Update() {
    if (engine::Time::frameCount() % 3 != 0) return;
    // A kind whose LeavePlayfield keeps the obstacle is called again at each check while it stays
    // outside.
    if (!IsGone() && IsOutOfPlayfield()) LeavePlayfield();
}

bool ObstacleBase::IsOutOfPlayfield() const {
    const glm::vec3 p = transform().localPosition();
    return p.y <= -6.0f || p.y >= 10.0f || p.x >= 10.0f || p.x <= -10.0f;
}

bool ObstacleBase::IsGone() const {
    return !gameObject() || gameObject()->isDestroying();
}

void ObstacleBase::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || IsGone()) return;
    const GameFlowState& flow = GameSeams::Get().flowState.get();
    if (other->CompareTag("Bullet")) {
        IsAddExpValue = !(flow.InFever() && flow.InRewardLevel());
        HitObstacle(collision);
    }
    // HitObstacle may just have removed the obstacle, in which case the remaining reactions must
    // not run.
    if (IsGone()) return;
    if (other->name() == "Quad") {
        if (engine::Rigidbody* rb = Rid.get()) {
            // Clearing the velocity first makes the throw independent of the speed at impact. The
            // push follows the obstacle's own up axis, so a tilted one flies off at its tilt.
            rb->setVelocity(glm::vec3(0.0f));
            rb->AddForce(transform().up() * 320.0f, engine::ForceMode::Force);
        }
    }
    if (other->CompareTag("Ground")) DestroyObstacle();
}

void ObstacleBase::DestroyObstacle() {
    if (IsGone()) return;
    GameSeams& seams = GameSeams::Get();
    // Fever and reward level are read at removal, not at the hit: an obstacle hit before fever but
    // removed during it pays nothing.
    if (IsAddExpValue && !seams.flowState->InFever() && !seams.flowState->InRewardLevel()) {
        seams.playfieldProfile->AlterUserEXPValue(1.0f);
    }
    DestroySelf();
}

void ObstacleBase::DestroySelf() {
    if (gameObject()) scene().Destroy(gameObject());
}

void ObstacleBase::PlayEffect(const std::string& poolName) {
    engine::GameObject* fx = ObjectPoolManager::GetInstance()->GetPooledObject(poolName);
    if (!fx) return;
    fx->transform().setPosition(transform().position());
    if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
}
