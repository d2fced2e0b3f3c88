/*
 * Produces shots in two ways, both only during play. Update reads the finger or mouse and sends
 * the point hit by a camera ray to the shot routing, while FixedUpdate fires the current cannon on
 * a clock during fever, without aiming. SingleTouchDown carries a tap from the frame it begins to
 * the frame it ends.
 */
#include "playfield/TouchMgr.h"

#include <spdlog/spdlog.h>

#include "core/GameSeams.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "playfield/CannonBase.h"

void TouchMgr::Awake() {
    M_Transform = scene().FindWithTag("MainCamera");
}

void TouchMgr::Update() {
    if (!GameSeams::Get().flowState->InPlay()) return;
    ReadInput();
}

void TouchMgr::CheckIsToOpenFire(const glm::vec2& screenPosition) {
    // Blocks aimed shots only; the fever clock in FixedUpdate does not read this flag.
    if (!CanTouch) return;
    // The lookup is repeated while the reference is empty, so a camera that appears after Awake is
    // still found.
    if (!M_Transform) M_Transform = scene().FindWithTag("MainCamera");
    engine::Camera* cam = M_Transform ? M_Transform->GetComponent<engine::Camera>() : nullptr;
    if (!cam) {
        spdlog::warn("TouchMgr: no main camera");
        return;
    }
    Ray = cam->ScreenPointToRay(screenPosition);
    if (!engine::Physics::Raycast(Ray, Hit, kRayLength, kAimLayerMask)) return;
    // Ray and Hit have already been overwritten here, even if the UI then refuses the shot.
    if (UiHoldsSelection()) return;
    GameSeams::Get().playfieldFlow->UseCannonOpenFire(Hit.point);
}

void TouchMgr::FixedUpdate() {
    GameSeams& seams = GameSeams::Get();
    if (!seams.flowState->InPlay() || !seams.flowState->InFever()) return;
    timer += engine::Time::deltaTime();
    // The tolerance absorbs float rounding: with steps of 0.02 s, five steps may sum to slightly
    // under 0.1, and without it the shot would wait for a sixth step, at 0.12 s.
    if (timer + 1e-4f >= kFeverFireInterval) {
        timer = 0.0f;
        if (CannonBase* cannon = seams.playfieldFlow->CurCannon()) cannon->StartGun();
    }
}

void TouchMgr::ReadInput() {
    const bool fever = GameSeams::Get().flowState->InFever();
    const int touches = engine::Input::touchCount();
    if (touches > 0) {
        // A device: only frames with exactly one finger count.
        if (touches != 1) return;
        const engine::Touch t = engine::Input::GetTouch(0);
        // Outside fever the shot goes off when the finger lifts, at the lifting point, and only if
        // the press was also seen outside fever.
        if (!fever) {
            if (t.phase == engine::TouchPhase::Began) {
                SingleTouchDown = true;
            } else if (t.phase == engine::TouchPhase::Ended && SingleTouchDown) {
                SingleTouchDown = false;
                CheckIsToOpenFire(t.position);
            }
        } else if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved) {
            CheckIsToOpenFire(t.position);
        } else if (t.phase == engine::TouchPhase::Ended) {
            // Drops a tap that began before fever, so it cannot count as a later press.
            SingleTouchDown = false;
        }
        return;
    }
    // The desktop: the mouse is the finger.
    const glm::vec2 at(engine::Input::mousePosition());
    // Outside fever only the frame of the press fires; in fever every frame with the button held
    // does.
    if (!fever ? engine::Input::GetMouseButtonDown(0) : engine::Input::GetMouseButton(0))
        CheckIsToOpenFire(at);
}

bool TouchMgr::UiHoldsSelection() const {
    const auto* events = scene().GetSystem<engine::EventSystem>();
    if (!events) return false;
    return events->currentSelectedGameObject() != nullptr || events->IsPointerOverGameObject();
}
