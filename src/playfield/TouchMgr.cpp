#include "playfield/TouchMgr.h"

#include <spdlog/spdlog.h>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "playfield/CannonBase.h"
#include "playfield/PlayfieldHooks.h"

void TouchMgr::Awake() {
    M_Transform = scene().FindWithTag("MainCamera");
}

void TouchMgr::Update() {
    if (!PlayfieldHooks::Get().StartGame()) return;
    ReadInput();
}

void TouchMgr::CheckIsToOpenFire(const glm::vec2& screenPosition) {
    if (!CanTouch) return;
    if (!M_Transform) M_Transform = scene().FindWithTag("MainCamera");
    engine::Camera* cam = M_Transform ? M_Transform->GetComponent<engine::Camera>() : nullptr;
    if (!cam) {
        spdlog::warn("TouchMgr: no main camera");
        return;
    }
    Ray = cam->ScreenPointToRay(screenPosition);
    if (!engine::Physics::Raycast(Ray, Hit, kRayLength, kAimLayerMask)) return;
    if (UiHoldsSelection()) return;
    PlayfieldHooks& hooks = PlayfieldHooks::Get();
    if (hooks.UseCannonOpenFire) {
        hooks.UseCannonOpenFire(Hit.point);
        return;
    }
    // No game flow controller: fire directly, refused while the turret is turning.
    CannonBase* cannon = hooks.Cannon();
    if (cannon && !cannon->IsGuning()) cannon->CannonOpenFire(Hit.point);
}

void TouchMgr::FixedUpdate() {
    PlayfieldHooks& hooks = PlayfieldHooks::Get();
    if (!hooks.StartGame() || !hooks.StartFever()) return;
    timer += engine::Time::deltaTime();
    if (timer + 1e-4f >= kFeverFireInterval) {
        timer = 0.0f;
        if (CannonBase* cannon = hooks.Cannon()) cannon->StartGun();
    }
}
