/*
 * Splits a shot into aiming and firing. CannonOpenFire stores the aim in dir and newRotation, and
 * FixedUpdate turns the turret a step at a time until it lines up, then shakes it and launches the
 * ball. _IsGuning links the two: clearing it cancels or finishes the shot.
 */
#include "playfield/NormalCannon.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "core/GameSeams.h"
#include "core/RunStats.h"
#include "engine/host/Haptics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "playfield/ObjectPoolManager.h"

void NormalCannon::Awake() {
    engine::GameObject* go = gameObject();
    Turret = go->Find("Base/RoteTurret");
    OpenFirePoint = go->Find("Base/RoteTurret/Turret/Point");
    ShakeAnimation = go->Find("Base/RoteTurret/Turret");
    if (!Turret || !OpenFirePoint) spdlog::error("NormalCannon: turret or muzzle missing");
    if (Turret) {
        dir = Turret->transform().forward();
        newRotation = Turret->transform().rotation();
    }
}

void NormalCannon::CannonOpenFire(const glm::vec3& point) {
    const glm::vec3 aim(point.x, point.y + kAimLift, point.z);
    CannonBase::CannonOpenFire(aim);
    if (!Turret) {
        _IsGuning = false;
        return;
    }
    Hitpoint = aim;
    const glm::vec3 turretPos = Turret->transform().position();
    dir = aim - turretPos;
    // An aim point on top of the turret has no direction to normalise, so the shot is dropped.
    if (glm::length(dir) < 1e-4f) {
        _IsGuning = false;
        return;
    }
    newRotation = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
    // Brings the pitch into 0 to 360, where looking up counts down from 360: 30° up is 330 and
    // passes, 60° up is 300 and is refused.
    float pitch = std::fmod(engine::Transform::ToEuler(newRotation).x, 360.0f);
    if (pitch < 0.0f) pitch += 360.0f;
    if (pitch > 200.0f && pitch < 310.0f) _IsGuning = false;  // too steep: paid, not fired
}

namespace {
// Turns `from` towards `to` by at most `maxDegrees`.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float d = glm::dot(from, to);
    // A quaternion and its negative are the same rotation; flipping the sign makes slerp take the
    // shorter way.
    const glm::quat target = d < 0.0f ? -to : to;
    d = std::min(1.0f, std::abs(d));
    // The dot product is the cosine of half the angle, hence the doubling: 0.7071 gives 45°, so a
    // 90° turn.
    const float angle = glm::degrees(2.0f * std::acos(d));
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, target, maxDegrees / angle);
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    // A zero vector has no angle; the 0 returned counts as aligned in FixedUpdate.
    if (la < 1e-6f || lb < 1e-6f) return 0.0f;
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}
}  // namespace

void NormalCannon::FixedUpdate() {
    if (!_IsGuning || !Turret) return;
    engine::Transform& t = Turret->transform();
    t.setRotation(RotateTowards(t.rotation(), newRotation, engine::Time::deltaTime() * kTurnSpeed));
    if (AngleBetween(t.forward(), dir) <= 1.0f) {
        PlayShake();
        // In fever the turret still turns and shakes, but no ball is launched from here.
        if (!GameSeams::Get().flowState->InFever()) StartGun();
        _IsGuning = false;
    }
}

void NormalCannon::PlayShake() {
    if (!ShakeAnimation) return;
    engine::Transform& t = ShakeAnimation->transform();
    // Finishes a shake still in progress, so that recoil offsets do not add up over quick shots.
    engine::DOKill(t, true);
    engine::DOPunchPosition(t, glm::vec3(0.0f, 0.0f, -0.15f), 0.2f, 6, 0.5f);
}

void NormalCannon::StartGun() {
    engine::GameObject* ball = ObjectPoolManager::GetInstance()->GetPooledObject(BulletPoolName);
    if (!ball) return;
    if (OpenFirePoint) ball->transform().setPosition(OpenFirePoint->transform().position());
    ball->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* rb = ball->GetComponent<engine::Rigidbody>()) {
        // A reused ball may still carry motion from its last flight, which would add to the
        // launch.
        rb->setVelocity(glm::vec3(0.0f));
        rb->setAngularVelocity(glm::vec3(0.0f));
        rb->setUseGravity(true);
        // dir keeps its length, so farther targets get a stronger launch: 10 m gives 6800.
        rb->AddForce(dir * kLaunchForce, engine::ForceMode::Force);
    }
    GameSeams::Get().sounds->PlaySceneSound("OpenFire");
    GameSeams::Get().playfieldProfile->ChangeOpenFireCount(1);
    if (RunStats* stats = RunStats::PeekInstance()) stats->OnShot();
    engine::Haptics::Play(engine::HapticPattern::LightImpact);
}
