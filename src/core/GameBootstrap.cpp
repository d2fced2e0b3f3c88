#include "core/GameBootstrap.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <fstream>

#include "core/AutoPlayer.h"
#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/HudStandIn.h"
#include "core/MessageCenterLogic.h"
#include "core/RunStats.h"
#include "data/DataMgr.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "playfield/LevelComponents.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayfieldComponents.h"
#include "playfield/PlayfieldHooks.h"
#include "playfield/SceneEffectMgr.h"
#include "playfield/SkillMgr.h"
#include "playfield/TouchMgr.h"
#include "server/ConfigChecker.h"
#include "server/InitProfileConfig.h"
#include "server/NetInfoMgr.h"
#include "server/PostEventScript.h"
#include "server/ServerConfigCalc.h"

namespace {

constexpr const char* kPlayfieldTemplate = "Scenes/Playfield";

/// The playfield's calls into the profile, the reward calculations and the run's counters.
void WireProfileHooks() {
    PlayfieldHooks* h = PlayfieldHooks::GetInstance();
    if (!h) return;
    h->AlterUserEXPValue = [](float v) { DataMgr::GetInstance()->AlterUserEXPValue(v); };
    h->AlterUserCoinValue = [](const engine::BigInteger& v) {
        DataMgr::GetInstance()->AlterUserCoinValue(v);
    };
    h->AlterUserMoneyValue = [](float v) { DataMgr::GetInstance()->AlterUserMoneyValue(v); };
    h->ChangeOpenFireCount = [](int n) {
        DataMgr::GetInstance()->ChangeOpenFireCount(n);
        if (RunStats* s = RunStats::GetInstance())
            for (int i = 0; i < n; ++i) s->OnShot();
    };
    h->ChangeNormalObDropCount = [](int n) { DataMgr::GetInstance()->ChangeNormalObDropCount(n); };
    h->ChangeCoinObDropCount = [](int n) { DataMgr::GetInstance()->ChangeCoinObDropCount(n); };
    h->ChangeMoneyObDropCount = [](int n) { DataMgr::GetInstance()->ChangeMoneyObDropCount(n); };
    h->GetBulletGrade = [] { return DataMgr::GetInstance()->GetBulletGrade(); };
    h->GetRewardCoinValue = [] { return ServerConfigCalc::GetRewardCoinValue(); };
    h->GetRewardMoneyValue = [] {
        return static_cast<int>(std::lround(ServerConfigCalc::GetRewardMoneyValue()));
    };
}

/// Until the form manager exists: a requested form is logged and counted, and the reward
/// box settles at once (without paying) so the reward level ends as it would after it.
void WireMissingForms(GameMgr& g) {
    g.hooks.ShowUIForms = [](const std::string& name) {
        spdlog::info("form {} requested (no form manager yet)", name);
        if (RunStats* s = RunStats::GetInstance()) s->OnFormRequested(name);
        if (name == "RewardBoxPanel")
            if (GameMgr* gm = GameMgr::PeekInstance()) gm->OnRewardBoxPaidOut();
    };
    g.hooks.CloseUIForms = [](const std::string& name) {
        spdlog::debug("form {} closed (no form manager yet)", name);
    };
}

/// Level events (1002, 1005, 1006) go to the event-log reporter.
void WireEventLog(GameMgr& g) {
    g.hooks.SendEvent = [](const std::string& id, const std::vector<std::string>& params) {
        PostEventScript* reporter = PostEventScript::Instance();
        if (!reporter) return;
        if (params.empty())
            reporter->SendNoParaEvent(id);
        else
            reporter->SendEvent(id, params.front());
    };
}

}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterPlayfieldComponents(registry);
    RegisterLevelComponents(registry);
}

void BuildGameScene(engine::Scene& scene, const engine::Settings& settings) {
    GameSettings::Set(settings);
    RegisterGameComponents(scene.resources().registry());
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();

    MessageCenterLogic::GetInstance();
    NetInfoMgr::GetInstance();
    DataMgr* data = DataMgr::GetInstance();
    data->SetProfileConfig(engine::Singleton<InitProfileConfig>::GetInstance());
    RunStats::GetInstance();

    if (!scene.Instantiate(std::string(kPlayfieldTemplate)))
        spdlog::error("BuildGameScene: no playfield template {}", kPlayfieldTemplate);

    ObjectPoolManager::GetInstance();
    SceneEffectMgr::GetInstance();
    SkillMgr::GetInstance();
    TouchMgr::GetInstance();
    GameMgr* g = GameMgr::GetInstance();
    WireProfileHooks();
    WireMissingForms(*g);
    WireEventLog(*g);
    HudStandIn::GetInstance();
}

bool StartRunWithConfig(const nlohmann::ordered_json& serverData) {
    const auto problems = ConfigChecker::Check(serverData);
    if (!problems.empty()) {
        spdlog::error("configuration rejected: {}", problems.front().ToString());
        return false;
    }
    NetInfoMgr* net = NetInfoMgr::GetInstance();
    if (!net || !net->ApplyServerData(serverData)) return false;
    net->IsEnterGame = true;
    DataMgr::GetInstance()->DataMgrStart();
    return true;
}

bool StartRunWithConfigFile(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        spdlog::error("configuration file {} cannot be read", file);
        return false;
    }
    const auto doc = nlohmann::ordered_json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        spdlog::error("configuration file {} is not a JSON object", file);
        return false;
    }
    return StartRunWithConfig(doc);
}

void AttachAutoPlayer(engine::Scene& scene) {
    if (auto* input = engine::InputSystem::Get())
        input->setSource(std::make_unique<engine::ScriptedInput>());
    scene.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
}

nlohmann::ordered_json GameReport() {
    RunStats* stats = RunStats::GetInstance();
    return stats ? stats->Report() : nlohmann::ordered_json::object();
}
