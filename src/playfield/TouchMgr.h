#pragma once

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Singleton.h"

/// Turns the finger (the mouse on the desktop) into shots: a tap outside fever, every
/// pressed or moving frame in fever, is cast as a ray from the main camera against layers 8
/// and 9 and the hit point goes to the game's shot routing. In fever it also fires the
/// cannon every 0.1 s along its last aim.
class TouchMgr : public engine::MonoSingleton<TouchMgr> {
  public:
    static constexpr const char* kTypeName = "TouchMgr";
    static constexpr int kAimLayerMask = 768;  ///< layers 8 and 9
    static constexpr float kRayLength = 10000.0f;
    static constexpr float kFeverFireInterval = 0.1f;  ///< seconds

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    /// Aims at a screen point (pixels, origin bottom-left): nothing unless CanTouch, the ray
    /// hits layer 8 or 9 and no UI control holds the selection.
    void CheckIsToOpenFire(const glm::vec2& screenPosition);
    void SetCanTouch(bool t) { CanTouch = t; }

    engine::Ray Ray;
    engine::RaycastHit Hit;
    engine::Ref<engine::GameObject> M_Transform;  ///< the object tagged "MainCamera"
    bool SingleTouchDown = false;
    bool CanTouch = true;
    float timer = 0.0f;  ///< fever auto-fire clock, seconds

  private:
    void ReadInput();
    bool UiHoldsSelection() const;
};
