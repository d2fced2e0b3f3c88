/*
 * Counts the ball hits on a box and turns the last one into its opening. HitObstacle lowers Blood
 * and plays the states; the animator's exit event reaches OnStateExit, which calls the derived
 * OpenRewardBox once "dakai" is over. The opening therefore follows the animation, not the hit
 * itself.
 */
#include "playfield/BoxObstacleBase.h"

#include <spdlog/spdlog.h>

#include "core/GameSeams.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "playfield/SceneEffectMgr.h"

void BoxObstacleBase::Awake() {
    ObstacleBase::Awake();
    BoxAnimation = gameObject()->GetComponent<engine::Animator>();
    if (!BoxAnimation) {
        BoxAnimation = gameObject()->AddComponent<engine::Animator>();
    }
    // Adds a state only where the animator lacks it, so lengths already set are kept. The lengths
    // 0.3 and 0.6 match the tweens below.
    if (!BoxAnimation->HasState("doudong")) BoxAnimation->SetState("doudong", 0.3f);
    if (!BoxAnimation->HasState("dakai")) BoxAnimation->SetState("dakai", 0.6f);
    engine::Ref<BoxObstacleBase> self(this);
    BoxAnimation->AddStateEnter([self](engine::Animator& a, const std::string& state) {
        if (!self) return;
        // The look of the states: a wobble for "doudong", a swell for "dakai".
        engine::Transform& t = a.transform();
        if (state == "doudong")
            engine::DOPunchRotation(t, glm::vec3(0, 0, 12), 0.3f, 8, 0.6f);
        else if (state == "dakai")
            engine::DOPunchScale(t, glm::vec3(0.2f), 0.6f, 4, 0.5f);
    });
    BoxAnimation->AddStateExit([self](engine::Animator&, const std::string& state) {
        if (self) self->OnStateExit(state);
    });
}

void BoxObstacleBase::HitObstacle(const engine::Collision&) {
    if (IsEnd) return;
    if (BoxAnimation) BoxAnimation->Play("doudong");
    GameSeams::Get().sounds->PlaySceneSound("ObSplinteringOther");
    Blood -= 1;
    if (Blood <= 0) {
        // Set on the hit that brings Blood from 1 to 0, so "dakai" cannot be started twice.
        IsEnd = true;
        PlayEffect(SceneEffectMgr::kBoxEffectPool);
        if (BoxAnimation) BoxAnimation->Play("dakai");
    }
}

void BoxObstacleBase::OnStateExit(const std::string& state) {
    if (state == "dakai") OpenRewardBox();
}

void BoxObstacleBase::DestroyObstacle() {
    // Repeated calls stop here, so the removal runs once.
    if (IsGone()) return;
    spdlog::info("{} is gone", gameObject()->name());
    ObstacleBase::DestroyObstacle();
}
