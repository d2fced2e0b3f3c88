/*
 * Carries a skill to its end: the first touch of "LevelBottom" sets IsFinishEffect and starts
 * PlayEffect, whose callback calls EndSkill. An override of PlayEffect has to run that callback,
 * or the touch never ends the skill.
 */
#include "playfield/SkillBase.h"

#include "core/GameSeams.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

void SkillBase::EndSkill() {
    GameSeams::Get().playfieldFlow->EndReleaseSkilling();
    if (gameObject()) scene().Destroy(gameObject());
}

void SkillBase::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("LevelBottom")) return;
    if (IsFinishEffect) return;
    IsFinishEffect = true;
    // The effect may outlast the skill, so the callback tests a Ref instead of using a raw
    // pointer.
    engine::Ref<SkillBase> self(this);
    PlayEffect([self] {
        if (self) self->EndSkill();
    });
}

void SkillBase::ShakeCamera(std::function<void()> action) {
    engine::Camera* cam = engine::Camera::main();
    // With no camera the action runs at once, so whatever waits on it still proceeds.
    if (!cam) {
        if (action) action();
        return;
    }
    engine::DOShakePosition(cam->transform(), 1.0f, glm::vec3(0.1f, 0.1f, 0.0f), 10, 90.0f, true)
        ->OnComplete(std::move(action));
}
