#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Object.h"
#include "playfield/CannonBase.h"

namespace engine {
class GameObject;
}

/// The game's one cannon: the turret turns towards the aim point at 300°/s in fixed steps and,
/// once aligned within 1°, launches a pooled ball with a force of 680 × the vector to the aim
/// point for one step. Targets more than 50° above the turret's horizon are refused.
class NormalCannon : public engine::ComponentT<NormalCannon, CannonBase> {
  public:
    static constexpr const char* kTypeName = "NormalCannon";
    static constexpr float kTurnSpeed = 300.0f;    ///< degrees per second
    static constexpr float kLaunchForce = 680.0f;  ///< newtons per metre of aim distance
    static constexpr float kAimLift = 1.2f;        ///< metres added above the hit point

    void Awake() override;
    void FixedUpdate() override;

    /// Aims at `point` (lifted by 1.2 m): sets IsGuning and the turret's target rotation, or
    /// refuses (IsGuning cleared) when the aim is more than 50° above the horizon.
    void CannonOpenFire(const glm::vec3& point) override;
    /// Takes a ball from the pool, places it at the muzzle and launches it along `dir`.
    void StartGun() override;
    /// The turret's short recoil shake.
    void PlayShake();

    glm::vec3 dir{0.0f, 0.0f, 1.0f};  ///< turret to aim point, not normalised
    glm::vec3 Hitpoint{0.0f};
    engine::Ref<engine::GameObject> Turret;          ///< "Base/RoteTurret"
    engine::Ref<engine::GameObject> OpenFirePoint;   ///< "Base/RoteTurret/Turret/Point"
    engine::Ref<engine::GameObject> ShakeAnimation;  ///< "Base/RoteTurret/Turret"
    glm::quat newRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
