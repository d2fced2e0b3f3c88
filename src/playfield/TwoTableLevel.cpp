/*
 * Fills two tables, swings them by setting their velocities and reports the pass when both anchors
 * are clear. FixedUpdate owns the motion: a still period first, then the swing chosen by
 * ActionType, with other values leaving the velocities alone. Update restores the spin and checks
 * for the pass. Subclasses add tables through HoldStillTables, DampSpin and AllPointsCleared.
 */
#include "playfield/TwoTableLevel.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void TwoTableLevel::Awake() {
    Left = FindTable("Left/LeftTable");
    Right = FindTable("Right/RightTable");
    LeftPoint = FindPoint("Left/LeftTable/Point");
    RightPoint = FindPoint("Right/RightTable/Point");
    if (Left) OrgLeftV = Left->angularVelocity();
    if (Right) OrgRightV = Right->angularVelocity();
}

void TwoTableLevel::LoadLevel() {
    DrawActionType();
    LoadRandomLevel(LeftPoint.get());
    LoadRandomLevel(RightPoint.get());
}

void TwoTableLevel::FixedUpdate() {
    const float step = engine::Time::deltaTime();
    timer += step;
    HoldStillTables();
    engine::Rigidbody* left = Left.get();
    engine::Rigidbody* right = Right.get();
    if (timer < kStillSeconds) {
        // Zeroed on every step of the wait, so a knock cannot set a table drifting.
        if (left) left->setVelocity(glm::vec3(0.0f));
        if (right) right->setVelocity(glm::vec3(0.0f));
        return;
    }
    const float d = static_cast<float>(dir);
    if (ActionType == LevelActionType::LeftAndRight) {
        // The right table gets the opposite change, so the two mirror each other. From rest, 0.05
        // m/s per second passes 0.12 after about 2.4 s; dir then flips, and the run to -0.12 takes
        // about 4.8 s.
        speed.x += step * d * kSideAccel;
        RightSpeed.x += step * d * -kSideAccel;
        if (left) left->setVelocity(speed);
        if (right) right->setVelocity(RightSpeed);
        if (speed.x > kSideMax) dir = -1;
        if (speed.x < -kSideMax) dir = 1;
    } else if (ActionType == LevelActionType::UpAndDown) {
        // Both tables get the same change and move together, passing 0.3 m/s after about 1.5 s.
        // The left speed alone decides when dir flips.
        speed.y += step * d * kUpAccel;
        RightSpeed.y += step * d * kUpAccel;
        if (left) left->setVelocity(speed);
        if (right) right->setVelocity(RightSpeed);
        if (speed.y > kUpMax) dir = -1;
        if (speed.y < -kUpMax) dir = 1;
    }
}

void TwoTableLevel::DampSpin() {
    if (engine::Rigidbody* left = Left.get()) left->setAngularVelocity(OrgLeftV);
    if (engine::Rigidbody* right = Right.get()) right->setAngularVelocity(OrgRightV);
}

bool TwoTableLevel::AllPointsCleared() const {
    return IsPointCleared(LeftPoint.get()) && IsPointCleared(RightPoint.get());
}

void TwoTableLevel::Update() {
    // Stands before the early return, so the spin is still restored once the level has passed.
    if (engine::Time::frameCount() % 20 == 0) DampSpin();
    if (!IsPassCheckFrame() || passed_) return;
    TrackDrops();
    if (AllPointsCleared()) ReportPass();
}
