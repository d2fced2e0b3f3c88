/*
 * Drops the bomb with a tween whose completion calls Land, which does the blast and ends the
 * skill. IsFinishEffect lets the blast run once.
 */
#include "playfield/NuclearBombSkill.h"

#include "engine/host/Haptics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/SceneEffectMgr.h"

void NuclearBombSkill::ReleaseSkill() {
    SkillBase::ReleaseSkill();
    // The Ref lets the callback notice that the skill has gone before the fall ended.
    engine::Ref<NuclearBombSkill> self(this);
    engine::DOLocalMoveY(transform(), kLandingY, kFallSeconds)
        ->SetEase(engine::Ease::InCubic)
        .OnComplete([self] {
            if (self) self->Land();
        });
}

void NuclearBombSkill::Land() {
    engine::Haptics::PlayContinuous(0.5f, 0.2f, 1.0f);
    if (IsFinishEffect) return;
    const glm::vec3 bombPos = transform().position();
    if (engine::GameObject* fx =
            ObjectPoolManager::GetInstance()->GetPooledObject(SceneEffectMgr::kExplosionPool)) {
        fx->transform().setPosition(bombPos);
        fx->transform().setLocalScale(glm::vec3(1.0f));
        if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    IsFinishEffect = true;
    // The search is centred on the first child's body if it has one, while the push below is
    // measured from the bomb's own position.
    glm::vec3 center = bombPos;
    if (engine::GameObject* first = gameObject()->child(0))
        if (auto* rb = first->GetComponent<engine::Rigidbody>()) center = rb->position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(center, kBlastRadius)) {
        engine::GameObject* go = c ? c->gameObject() : nullptr;
        // Leaves out the bomb and its own parts, so the blast does not push them.
        if (!go || go == gameObject() || go->IsChildOf(gameObject())) continue;
        if (!go->CompareTag("Ob")) continue;
        if (auto* rb = go->GetComponent<engine::Rigidbody>())
            rb->AddForce((go->transform().position() - bombPos) * kBlastForce,
                         engine::ForceMode::Force);
    }
    // The empty action means nothing waits for the shake: EndSkill follows at once.
    PlayEffect({});
    EndSkill();
}

void NuclearBombSkill::PlayEffect(std::function<void()> action) {
    ShakeCamera(std::move(action));
}
