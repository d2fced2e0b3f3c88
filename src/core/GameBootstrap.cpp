/*
 * Assembles the whole game in a scene and later sums up its run. BuildGameScene works in order of
 * need: random source and settings, engine systems, data and reporting managers, the playfield,
 * the playfield's managers, the seams between them, and finally the server manager and adverts.
 * Pieces the caller supplied are moved out of the options into their owners, and defaults fill
 * some of the gaps. GameReport only reads, from whichever managers exist when it is called.
 */
#include "core/GameBootstrap.h"

#include <spdlog/spdlog.h>

#include <random>

#include "ads/ADManager.h"
#include "audio/MusicMgr.h"
#include "core/AutoPlayer.h"
#include "core/FormShowcase.h"
#include "core/GameMgr.h"
#include "core/GameSeams.h"
#include "core/GameSettings.h"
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
#include "minigames/FragmentPanelSeam.h"
#include "playfield/LevelComponents.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayfieldComponents.h"
#include "playfield/SceneEffectMgr.h"
#include "playfield/SkillMgr.h"
#include "playfield/TouchMgr.h"
#include "server/EventSink.h"
#include "server/InitClockConfig.h"
#include "server/InitProfileConfig.h"
#include "server/NetInfoMgr.h"
#include "server/NetWorkManager.h"
#include "server/PostEventScript.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/FormRegistry.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/GameForms.h"
#include "ui/hud/GamePanel.h"

namespace {

constexpr const char* kPlayfieldTemplate = "Scenes/Playfield";

/// Registers the real managers in the seams they answer (core/GameSeams.h has the table).
void WireSeams(GameSeams& seams) {
    // One GameMgr answers three seams and one PostEventScript answers two, so those seams share
    // state. Replacing one of them leaves the others on the real object.
    GameMgr* game = GameMgr::GetInstance();
    seams.flowState.Use(game);
    seams.profileFlow.Use(game);
    seams.playfieldFlow.Use(game);
    seams.playfieldProfile.Use(DataMgr::GetInstance());
    seams.clock.Use(ClockCounters::GetInstance());
    seams.sounds.Use(MusicMgr::GetInstance());
    seams.rewardValues.Use(engine::Singleton<ServerRewardValues>::GetInstance());
    seams.forms.Use(GameForms::GetInstance());
    seams.fragmentPanel.Use(FragmentPanelSeam::GetInstance());
    PostEventScript* reporter = PostEventScript::Instance();
    seams.eventLog.Use(reporter);
    seams.profileReporter.Use(reporter);
}

/// The simulated ad network as the settings describe it.
std::unique_ptr<engine::AdNetwork> SimulatedNetwork(engine::Scene& scene,
                                                    const engine::Settings& s) {
    // The network's seed comes from the settings, separate from the seed option that
    // BuildGameScene gives the scene's random source.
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
void BuildAds(engine::Scene& scene, const engine::Settings& settings, GameSceneOptions& parts) {
    // Only a missing piece is filled in, so a network or attribution service passed by the caller
    // is kept.
    if (!parts.adNetwork) parts.adNetwork = SimulatedNetwork(scene, settings);
    if (!parts.attribution) parts.attribution = std::make_unique<engine::LogAttribution>();
    // A shown ad takes the app to the background and back, as the platform reports it.
    parts.adNetwork->setAppPauseHandler([](bool paused) {
        // Looked up at each call rather than captured; a pause reported while there is no DataMgr
        // is dropped.
        if (DataMgr* data = DataMgr::PeekInstance()) data->OnApplicationPause(paused);
    });
    // Ownership passes to the scene here and leaves both pointers in parts null, which is why the
    // pause handler is set beforehand.
    scene.AddSystem<engine::AdServices>(scene, std::move(parts.adNetwork),
                                        std::move(parts.attribution));
    engine::GameObject* holder = scene.CreateObject(ADManager::kTypeName);
    // Switched off before the component is added, so ADManager joins an object that is already
    // inactive.
    holder->SetActive(false);
    ADManager* ads = holder->AddComponent<ADManager>();
    // The server manager gets the object, since that is what it enables; the clock gets the
    // component itself.
    NetInfoMgr::GetInstance()->admanager = holder;
    ClockCounters::GetInstance()->SetInterstitial(ads);
}

}  // namespace

// Must run before a template is instantiated, because the template's components are found through
// this registry.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
    RegisterPlayfieldComponents(registry);
    RegisterLevelComponents(registry);
}

void BuildGameScene(engine::Scene& scene, GameSceneOptions options) {
    // Tests whether a seed is present, not its value, so 0 is a usable seed.
    if (options.seed)
        scene.random().Seed(*options.seed);
    else
        scene.random().Seed(std::random_device{}());
    // Refers into options, which lives until the function returns; the moves below take other
    // members and leave the settings intact.
    const engine::Settings& settings = options.settings;
    // Published before the managers are built, so they can read the settings while being set up.
    GameSettings::Set(settings);
    if (!options.urlOpener)
        options.urlOpener = std::make_unique<engine::DesktopUrlOpener>(settings.storePageUrl);
    scene.AddSystem<engine::HostServices>(std::move(options.urlOpener));
    RegisterGameComponents(scene.resources().registry());
    // A physics world or preference sync that the caller has already added to the scene is kept
    // rather than doubled.
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    if (!scene.GetSystem<engine::PrefsSync>()) scene.AddSystem<engine::PrefsSync>();

    // This and the similar bare calls below are made for their effect of creating the manager; the
    // result is not needed.
    MessageCenterLogic::GetInstance();
    UIManger::GetInstance();  // the canvas and the form manager
    NetWorkManager::GetInstance();
    PostEventScript* reporter = PostEventScript::Instance();
    // A sink from the caller wins, even with an offline document. With only the document, reports
    // go nowhere; with neither, the reporter keeps the sink it has. This test must come before
    // configDocument is moved away further down.
    if (options.eventSink) {
        reporter->SetSink(std::move(options.eventSink));
    } else if (options.configDocument) {
        reporter->SetSink(std::make_shared<NullEventSink>());
    }
    DataMgr* data = DataMgr::GetInstance();
    // The profile and clock configurations are handed over before the playfield is instantiated,
    // so objects created there find them set.
    data->SetProfileConfig(engine::Singleton<InitProfileConfig>::GetInstance());
    RunStats::GetInstance();
    ClockCounters* clock = ClockCounters::GetInstance();
    clock->SetConfig(engine::Singleton<InitClockConfig>::GetInstance());

    // A missing template is logged and the build goes on, so the managers and seams still exist
    // without a playfield.
    if (!scene.Instantiate(std::string(kPlayfieldTemplate)))
        spdlog::error("BuildGameScene: no playfield template {}", kPlayfieldTemplate);

    ObjectPoolManager::GetInstance();
    SceneEffectMgr::GetInstance();
    SkillMgr::GetInstance();
    TouchMgr::GetInstance();
    GameMgr::GetInstance();
    GameSeams& seams = GameSeams::Get();
    WireSeams(seams);
    // Has to follow WireSeams, which would otherwise overwrite the caller's replacements with the
    // real managers.
    if (options.replaceSeams) options.replaceSeams(seams);
    if (options.autoplay) {
        // The scripted source replaces the current input source when there is an input system; the
        // player object is added either way.
        if (auto* input = engine::InputSystem::Get())
            input->setSource(std::make_unique<engine::ScriptedInput>());
        scene.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>()->policy =
            options.autoplayPolicy;
    }
    if (!options.showForm.empty())
        scene.CreateObject("FormShowcase")->AddComponent<FormShowcase>()->spec = options.showForm;
    // Last, so the loading screen it shows finds the game flow controller to register with.
    NetInfoMgr::GetInstance()->OfflineDocument = std::move(options.configDocument);
    // Moves the network and attribution out of options, and stores the ad object in the NetInfoMgr
    // that has just received its document.
    BuildAds(scene, settings, options);
}

// Peeks at the managers instead of creating them, so asking for a report does not build parts of
// the game. The ordered JSON keeps the keys in the order they are added.
nlohmann::ordered_json GameReport() {
    RunStats* stats = RunStats::PeekInstance();
    nlohmann::ordered_json report = stats ? stats->Report() : nlohmann::ordered_json::object();
    const UIManger* ui = UIManger::PeekInstance();
    // True once the title form is loaded, even if it is hidden by the time of the report.
    report["reached_title"] = ui && ui->GetLoadedForm("MainPanel") != nullptr;
    // The HUD's counters: refills, birds and store windows of this run.
    const auto* hud = ui ? dynamic_cast<const GamePanel*>(ui->GetLoadedForm("GamePanel")) : nullptr;
    // Without a loaded HUD the four counters are written as 0, so their keys are present in every
    // report.
    report["bullets_refilled"] = hud ? hud->BulletsRefilled : 0;
    report["birds_seen"] = hud ? hud->BirdsSeen : 0;
    report["birds_paid"] = hud ? hud->BirdsPaid : 0;
    report["store_windows_opened"] = hud ? hud->StoreWindowsOpened : 0;
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    report["waiting_reason"] = net ? net->WaitingReason() : std::string();
    return report;
}
