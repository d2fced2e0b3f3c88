#include "core/GameBootstrap.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "ads/ADManager.h"
#include "audio/MusicMgr.h"
#include "core/AutoPlayer.h"
#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/HudStandIn.h"
#include "core/MessageCenterLogic.h"
#include "core/RunStats.h"
#include "data/ClockCounters.h"
#include "data/DataMgr.h"
#include "engine/ads/AdServices.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/host/HostServices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrefsSync.h"
#include "playfield/LevelComponents.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayfieldComponents.h"
#include "playfield/PlayfieldHooks.h"
#include "playfield/SceneEffectMgr.h"
#include "playfield/SkillMgr.h"
#include "playfield/TouchMgr.h"
#include "server/InitClockConfig.h"
#include "server/InitProfileConfig.h"
#include "server/NetInfoMgr.h"
#include "server/NetWorkManager.h"
#include "server/PostEventScript.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/StartFlowWiring.h"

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
    // Scene sounds by their enumeration name, on the audio manager's effect sources.
    h->PlaySceneSound = [](const std::string& name) {
        for (int v = 1; v <= static_cast<int>(MusicType::SceneMusic::Skill); ++v) {
            const auto sound = static_cast<MusicType::SceneMusic>(v);
            if (MusicType::Name(sound) == name) return MusicMgr::GetInstance()->PlayEffect(sound);
        }
        spdlog::warn("no scene sound named '{}'", name);
    };
}

/// The simulated ad network as the settings describe it.
std::unique_ptr<engine::AdNetwork> SimulatedNetwork(engine::Scene& scene,
                                                    const engine::Settings& s) {
    engine::SimulatedAdConfig c;
    c.fillRate = s.fillRate;
    c.loadFailureRate = s.loadFailureRate;
    c.playFailureRate = s.playFailureRate;
    c.loadSeconds = static_cast<float>(s.adLoadSeconds);
    c.videoSeconds = static_cast<float>(s.adVideoSeconds);
    c.interstitialCloseSeconds = static_cast<float>(s.interstitialCloseSeconds);
    c.seed = s.adSeed;
    c.testAds = s.adTestMode;
    return std::make_unique<engine::SimulatedAdNetwork>(scene, c);
}

/// The ad network and attribution service, and the ad manager's object, disabled until the
/// server manager enables it when the configuration arrives.
void BuildAds(engine::Scene& scene, const engine::Settings& settings, GameParts& parts) {
    if (!parts.adNetwork) parts.adNetwork = SimulatedNetwork(scene, settings);
    if (!parts.attribution) parts.attribution = std::make_unique<engine::LogAttribution>();
    // A shown ad takes the app to the background and back, as the platform reports it.
    parts.adNetwork->setAppPauseHandler([](bool paused) {
        if (DataMgr* data = DataMgr::PeekInstance()) data->OnApplicationPause(paused);
    });
    scene.AddSystem<engine::AdServices>(scene, std::move(parts.adNetwork),
                                        std::move(parts.attribution));
    engine::GameObject* holder = scene.CreateObject(ADManager::kTypeName);
    holder->SetActive(false);
    ADManager* ads = holder->AddComponent<ADManager>();
    NetInfoMgr::GetInstance()->admanager = holder;
    ClockCounters::GetInstance()->SetInterstitial(ads);
}

}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterPlayfieldComponents(registry);
    RegisterLevelComponents(registry);
}

void BuildGameScene(engine::Scene& scene, const engine::Settings& settings, GameParts parts) {
    GameSettings::Set(settings);
    if (!parts.urlOpener)
        parts.urlOpener = std::make_unique<engine::DesktopUrlOpener>(settings.storePageUrl);
    scene.AddSystem<engine::HostServices>(std::move(parts.urlOpener));
    RegisterGameComponents(scene.resources().registry());
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    if (!scene.GetSystem<engine::PrefsSync>()) scene.AddSystem<engine::PrefsSync>();

    MessageCenterLogic::GetInstance();
    UIManger::GetInstance();  // the canvas and the form manager
    NetWorkManager::GetInstance();
    PostEventScript::Instance();
    DataMgr* data = DataMgr::GetInstance();
    data->SetProfileConfig(engine::Singleton<InitProfileConfig>::GetInstance());
    RunStats::GetInstance();
    ClockCounters* clock = ClockCounters::GetInstance();
    clock->SetConfig(engine::Singleton<InitClockConfig>::GetInstance());
    clock->AttachTo(*data);

    if (!scene.Instantiate(std::string(kPlayfieldTemplate)))
        spdlog::error("BuildGameScene: no playfield template {}", kPlayfieldTemplate);

    ObjectPoolManager::GetInstance();
    SceneEffectMgr::GetInstance();
    SkillMgr::GetInstance();
    TouchMgr::GetInstance();
    GameMgr* g = GameMgr::GetInstance();
    WireProfileHooks();
    WireGameMgrToFormsAndEventLog(*g);
    HudStandIn::GetInstance();
    // Last, so the loading screen it shows finds the game flow controller to register with.
    NetInfoMgr::GetInstance();
    BuildAds(scene, settings, parts);
}

void AttachAutoPlayer(engine::Scene& scene) {
    if (auto* input = engine::InputSystem::Get())
        input->setSource(std::make_unique<engine::ScriptedInput>());
    scene.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
}

nlohmann::ordered_json GameReport() {
    RunStats* stats = RunStats::PeekInstance();
    nlohmann::ordered_json report = stats ? stats->Report() : nlohmann::ordered_json::object();
    const UIManger* ui = UIManger::PeekInstance();
    report["reached_title"] = ui && ui->GetLoadedForm("MainPanel") != nullptr;
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    report["waiting_reason"] = net ? net->WaitingReason() : std::string();
    return report;
}
