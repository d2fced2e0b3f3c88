/*
 * Hangs one chest on the middle table's anchor and ends the level once that anchor has no
 * children. LoadLevel needs the anchor that Awake finds, and Update then polls its child count on
 * the pass-check frames. IsPass and passed_ both stop the ending from running a second time.
 */
#include "playfield/RewardLevel2.h"

#include <glm/gtc/quaternion.hpp>

#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"

void RewardLevel2::Deserialize(const nlohmann::json& j) {
    ChestBox = engine::fields::String(j, "ChestBox", ChestBox);
    PhoneOb = engine::fields::String(j, "PhoneOb", PhoneOb);
}

void RewardLevel2::Awake() {
    MiddlePoint = FindPoint("Middle/MiddleTable/Point");
}

void RewardLevel2::LoadLevel() {
    DrawActionType();  // drawn, but this level does not move
    if (engine::GameObject* tpl = LoadLevelTrans(ChestBox); tpl && MiddlePoint) {
        engine::GameObject* chest = scene().Instantiate(*tpl, MiddlePoint.get());
        chest->transform().setLocalPosition(glm::vec3(0.0f));
        // glm's constructor takes w first, so this is the identity rotation.
        chest->transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (GameMgr* g = GameMgr::GetInstance()) g->ShowRewardPanel = false;
}

void RewardLevel2::Update() {
    if (IsPass || passed_ || !IsPassCheckFrame()) return;
    TrackDrops();
    // Without an anchor this check never lets the level pass.
    if (!MiddlePoint || MiddlePoint->childCount() != 0) return;
    passed_ = true;
    PostEvent(ConstantConfiguration::EventRewardGamePlayed, {"box"});
    PassLevel();
    IsPass = true;
    if (GameMgr* g = GameMgr::GetInstance()) g->DelayShowRewardBoxPanel();
}
