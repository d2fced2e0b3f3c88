/*
 * Chains the skill through callbacks: the end of the sweep starts the camera shake, whose callback
 * ends the skill.
 */
#include "playfield/FistSkill.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

void FistSkill::ReleaseSkill() {
    SkillBase::ReleaseSkill();
    engine::Ref<FistSkill> self(this);
    engine::DOLocalMoveX(transform(), -5.0f, 1.0f)
        ->SetEase(engine::Ease::InCubic)
        .OnComplete([self] {
            // The Ref guards against the skill being gone by then; the flag stops a second finish.
            if (!self || self->IsFinishEffect) return;
            self->IsFinishEffect = true;
            engine::Ref<FistSkill> again = self;
            self->PlayEffect([again] {
                if (again) again->EndSkill();
            });
        });
}

void FistSkill::PlayEffect(std::function<void()> action) {
    ShakeCamera(std::move(action));
}
