/*
 * Puts a chest on each of three tables, bobs the tables together, and passes the level when a
 * table's point has lost its chest. Awake finds the tables and points that the later steps use,
 * and LoadLevel fills the points before Update can sensibly test them for children. Dir is shared
 * by the three tables, and IsPass makes the ending run once.
 */
#include "playfield/RewardLevel1.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/quaternion.hpp>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"
#include "engine/time/Time.h"

void RewardLevel1::Deserialize(const nlohmann::json& j) {
    ChestBox = engine::fields::String(j, "ChestBox", ChestBox);
}

void RewardLevel1::Awake() {
    Table = gameObject()->Find("taizi_1");
    LeftTable = gameObject()->Find("taizi_2");
    RightTable = gameObject()->Find("taizi_3");
    MiddlePoint = FindPoint("taizi_1/Point");
    LeftPoint = FindPoint("taizi_2/Point");
    RightPoint = FindPoint("taizi_3/Point");
}

void RewardLevel1::LoadLevel() {
    DrawActionType();
    engine::GameObject* tpl = LoadLevelTrans(ChestBox);
    for (engine::GameObject* point : {MiddlePoint.get(), LeftPoint.get(), RightPoint.get()}) {
        // A missing template or point skips that chest without stopping the others.
        if (!tpl || !point) continue;
        engine::GameObject* chest = scene().Instantiate(*tpl, point);
        chest->transform().setLocalPosition(glm::vec3(0.0f));
        spdlog::info("RewardLevel1: chest {} on {}", chest->name(), point->parent()->name());
    }
    // Lowered on load and raised again in Update when the level is passed.
    if (GameMgr* g = GameMgr::GetInstance()) g->ShowRewardPanel = false;
}

void RewardLevel1::FixedUpdate() {
    const float step = engine::Time::deltaTime();
    Timer += step;
    // Timer keeps counting but the tables hold still until kStillSeconds has gone by.
    if (Timer < kStillSeconds) return;
    for (engine::GameObject* t : {Table.get(), LeftTable.get(), RightTable.get()}) {
        if (!t) continue;
        glm::vec3 p = t->transform().localPosition();
        p.y += step * static_cast<float>(Dir) * kBobSpeed;
        t->transform().setLocalPosition(p);
    }
    // Only the middle table decides when to turn, so all three reverse in the same step and keep
    // their height differences. The test follows the move, so the table may pass 0 or kTopY by one
    // step before it heads back.
    if (engine::GameObject* mid = Table.get()) {
        const float y = mid->transform().localPosition().y;
        if (y < 0.0f) Dir = 1;
        if (y > kTopY) Dir = -1;
    }
}

void RewardLevel1::Update() {
    // Sets the middle table upright again every tenth frame; glm's quaternion constructor takes w
    // first, so this is the identity rotation.
    if (engine::Time::frameCount() % 10 == 0)
        if (engine::GameObject* mid = Table.get())
            mid->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (IsPass || !IsPassCheckFrame()) return;
    TrackDrops();
    bool anyEmpty = false;
    for (engine::GameObject* point : {MiddlePoint.get(), LeftPoint.get(), RightPoint.get()})
        if (point && point->childCount() == 0) anyEmpty = true;
    // One emptied point is enough, so taking a single chest of the three ends the level. A point
    // that was not found does not count as empty.
    if (!anyEmpty) return;
    PostEvent(ConstantConfiguration::EventRewardGamePlayed, {"box"});
    // Set before the GameMgr test, so the event is posted once even when there is no GameMgr.
    IsPass = true;
    GameMgr* g = GameMgr::GetInstance();
    if (!g) return;
    g->ShowRewardPanel = true;
    Invoke("DelayShowRewardBoxPanel", 0.5f, [] {
        // Looks the manager up afresh, as it may have gone during the half second; the panel is
        // then not shown.
        if (GameMgr* gm = GameMgr::PeekInstance()) gm->ShowForm("RewardBoxPanel");
    });
}
