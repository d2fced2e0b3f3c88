/*
 * Moves a physics table by setting its velocity each fixed step, and reports the level as passed
 * once the table's point is cleared. Awake must have found the table and its point before loading
 * and movement can use them.
 */
#include "playfield/OneTableLevel.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

void OneTableLevel::Awake() {
    Table = FindTable("Table");
    TablePoint = FindPoint("Table/Point");
    if (Table) OrgV = Table->angularVelocity();
}

void OneTableLevel::LoadLevel() {
    DrawActionType();
    LoadRandomLevel(TablePoint.get());
}

void OneTableLevel::FixedUpdate() {
    const float step = engine::Time::deltaTime();
    Timer += step;
    engine::Rigidbody* table = Table.get();
    if (!table) return;
    if (Timer < kStillSeconds) {
        table->setVelocity(glm::vec3(0.0f));  // hits do not push it off before it moves
        return;
    }
    if (ActionType == LevelActionType::LeftAndRight) {
        // From rest the speed reaches 0.12 after 2.4 s (0.12 / 0.05), then takes about 4.8 s to
        // reach -0.12. Dir flips only past the limit, so Speed overshoots slightly before turning.
        Speed.x += step * static_cast<float>(Dir) * kSideAccel;
        table->setVelocity(Speed);
        if (Speed.x > kSideMax) Dir = -1;
        if (Speed.x < -kSideMax) Dir = 1;
    } else if (ActionType == LevelActionType::UpAndDown) {
        Speed.y += step * static_cast<float>(Dir) * kUpAccel;
        table->setVelocity(Speed);
        if (Speed.y > kUpMax) Dir = -1;
        if (Speed.y < -kUpMax) Dir = 1;
    }
}

void OneTableLevel::Update() {
    // Puts back the spin saved in Awake, so that a hit changes it for 20 frames at most.
    if (engine::Time::frameCount() % 20 == 0)
        if (engine::Rigidbody* table = Table.get()) table->setAngularVelocity(OrgV);
    if (!IsPassCheckFrame() || passed_) return;
    TrackDrops();
    if (IsPointCleared(TablePoint.get())) ReportPass();
}
