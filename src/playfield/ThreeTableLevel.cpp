/*
 * Adds a front table to the two-table level. Awake, AllPointsCleared and DampSpin run the base
 * version and then handle the front table, while LoadLevel fills all three anchors itself. The
 * inherited FixedUpdate and Update call these hooks, so the swing and the pass check are not
 * repeated here.
 */
#include "playfield/ThreeTableLevel.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

void ThreeTableLevel::Awake() {
    TwoTableLevel::Awake();
    Front = FindTable("Front/FrontTable");
    FrontPoint = FindPoint("Front/FrontTable/Point");
    if (Front) OrgMiddleV = Front->angularVelocity();
}

void ThreeTableLevel::LoadLevel() {
    DrawActionType();
    LoadRandomLevel(LeftPoint.get());
    LoadRandomLevel(RightPoint.get());
    LoadRandomLevel(FrontPoint.get());
}

bool ThreeTableLevel::AllPointsCleared() const {
    return TwoTableLevel::AllPointsCleared() && IsPointCleared(FrontPoint.get());
}

void ThreeTableLevel::HoldStillTables() {
    // The front table keeps its place: a ball's hit does not set it drifting.
    if (engine::Rigidbody* front = Front.get()) front->setVelocity(glm::vec3(0.0f));
}

void ThreeTableLevel::DampSpin() {
    TwoTableLevel::DampSpin();
    // Restores the starting spin, not zero, so a table that began turning keeps turning.
    if (engine::Rigidbody* front = Front.get()) front->setAngularVelocity(OrgMiddleV);
}
