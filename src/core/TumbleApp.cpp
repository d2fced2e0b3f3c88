#include "core/TumbleApp.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <thread>

#include "core/FormShowcase.h"
#include "core/GameBootstrap.h"
#include "data/DataMgr.h"
#include "engine/audio/AudioDevice.h"
#include "engine/host/AssetsDir.h"
#include "engine/host/OpenUrl.h"
#include "engine/host/StopSignal.h"
#include "engine/host/Window.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/log/Log.h"
#include "engine/render/GlBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/time/Clock.h"
#include "server/EventSink.h"
#include "server/NetInfoMgr.h"
#include "server/NetWorkManager.h"

namespace {

/// 64 bits from the system's entropy source.
std::uint64_t EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

/// The whole text of `path`, or nothing (with a line on stderr) when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), {});
    if (!in.is_open() || in.bad()) {
        std::fprintf(stderr, "tumble: cannot read the configuration document %s\n", path.c_str());
        spdlog::error("cannot read the configuration document {}", path);
        return std::nullopt;
    }
    return text;
}

}  // namespace

TumbleApp::TumbleApp(AppOptions options) : options_(std::move(options)) {}

TumbleApp::~TumbleApp() {
    scene_.reset();   // components may still write to the store while they go
    window_.reset();  // after the scene: the renderer frees GL objects in the window's context
    engine::PlayerPrefs::SetStore(nullptr);
    store_.reset();
}

bool TumbleApp::Init() {
    const std::filesystem::path dataDir = engine::ResolveDataDir(options_.dataDir);
    engine::InitLogging(dataDir, options_.logLevel);
    const std::filesystem::path assets = engine::FindAssetsDir();
    assetsDir_ = assets;
    if (assets.empty()) {
        spdlog::error("cannot find the assets folder next to the executable");
        return false;
    }
    if (!options_.showForm.empty() && !FormShowcase::IsKnown(options_.showForm)) {
        spdlog::error("--show-form: no form named {}", options_.showForm);
        return false;
    }
    const std::filesystem::path settingsFile = options_.settingsFile.empty()
                                                   ? assets / "settings.json"
                                                   : std::filesystem::path(options_.settingsFile);
    try {
        settings_ = std::make_unique<engine::Settings>(engine::Settings::Load(settingsFile));
    } catch (const std::exception& e) {
        spdlog::error("settings: {}", e.what());
        return false;
    }
    if (!options_.serverUrl.empty()) settings_->serverUrl = options_.serverUrl;
    if (options_.adTest) settings_->isTest = *options_.adTest;
    if (options_.adFillRate) settings_->fillRate = *options_.adFillRate;
    if (options_.adLoadFailureRate) settings_->loadFailureRate = *options_.adLoadFailureRate;
    if (options_.adPlayFailureRate) settings_->playFailureRate = *options_.adPlayFailureRate;
    if (options_.adLoadSeconds) settings_->adLoadSeconds = *options_.adLoadSeconds;
    if (options_.adVideoSeconds) settings_->adVideoSeconds = *options_.adVideoSeconds;
    if (options_.adSeed) settings_->adSeed = *options_.adSeed;
    try {
        settings_->Validate();
    } catch (const std::exception& e) {
        spdlog::error("settings: {}", e.what());
        return false;
    }
    spdlog::info("data folder {}, assets {}, server {}", dataDir.string(), assets.string(),
                 settings_->serverUrl);

    store_ = engine::PrefsStore::Open(dataDir / "prefs.db");
    engine::PlayerPrefs::SetStore(store_.get());
    scene_ = std::make_unique<engine::Scene>((assets / "Resources").string());
    if (options_.headless) scene_->setWallClock(std::make_unique<engine::SimulatedWallClock>());
    engine::InitAudio(*scene_, options_.headless);
    GameSceneOptions game;
    game.settings = *settings_;
    // --seed makes a run reproducible; without it every installation draws its own sequence
    // (its user id among others) from the system's entropy.
    game.seed = options_.seed ? *options_.seed : EntropySeed();
    game.autoplay = options_.autoplay;
    game.showForm = options_.showForm;
    // Without a window nobody is there to look at a browser the game would start.
    if (options_.headless)
        game.urlOpener = std::make_unique<engine::HeadlessUrlOpener>(settings_->storePageUrl);
    if (!options_.configFile.empty()) {
        std::optional<std::string> document = ReadTextFile(options_.configFile);
        if (!document) return false;
        game.configDocument = std::move(document);
        spdlog::info("offline on the configuration document {}", options_.configFile);
    }
    if (!options_.eventLog.empty()) {
        auto sink = std::make_shared<JsonLinesEventSink>(options_.eventLog);
        if (!sink->IsOpen()) {
            std::fprintf(stderr, "tumble: cannot write the event log %s\n",
                         options_.eventLog.c_str());
            return false;
        }
        game.eventSink = std::move(sink);
    }
    BuildGameScene(*scene_, std::move(game));
    return true;
}

int TumbleApp::Run() {
    // Before anything that may take long: a termination signal is honoured at every stage.
    engine::StopSignal::Install();
    if (!Init()) return 1;
    int exitCode = 0;
    if (options_.headless) {
        exitCode = RunHeadless();
    } else if (const int code = RunWindow(); code != 0) {
        return code;
    }
    WriteReport();
    FinishRequests();
    spdlog::info("tumble exits after {} frames, {:.2f} s of game time", scene_->time().frameCount,
                 scene_->time().time);
    return exitCode;
}

int TumbleApp::RunHeadless() {
    using clock = std::chrono::steady_clock;
    auto started = clock::now();
    const double limit = options_.seconds.value_or(-1.0);
    while (!engine::StopSignal::Requested()) {
        if (limit >= 0.0 && scene_->time().time + 1e-6 >= limit) break;
        // Game time stands still while the game waits on the server: the pace of a real-time
        // run is kept from then on.
        started += HoldForAwaitedAnswers();
        scene_->Tick(kHeadlessFrame);
        // A file does not change by waiting: a refused offline document ends a headless run.
        if (const NetInfoMgr* net = NetInfoMgr::PeekInstance();
            net && net->OfflineDocument && net->FailedDownloads() > 0) {
            std::fprintf(stderr, "tumble: %s refused: %s\n", options_.configFile.c_str(),
                         net->WaitingReason().c_str());
            return 1;
        }
        if (options_.speed > 0.0) {
            const auto due =
                started + std::chrono::duration<double>(scene_->time().time / options_.speed);
            std::this_thread::sleep_until(due);
        }
    }
    return 0;
}

std::chrono::steady_clock::duration TumbleApp::HoldForAwaitedAnswers() {
    const auto from = std::chrono::steady_clock::now();
    NetWorkManager* net = NetWorkManager::PeekInstance();
    while (net && net->AwaitsAnswer() && !engine::StopSignal::Requested())
        net->Client().Wait(std::chrono::milliseconds(5));
    return std::chrono::steady_clock::now() - from;
}

void TumbleApp::FinishRequests() {
    NetWorkManager* net = NetWorkManager::PeekInstance();
    if (!net) return;
    engine::HttpClient& client = net->Client();
    const auto deadline = std::chrono::steady_clock::now() + kFinishRequestsWithin;
    while (client.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (client.InFlight() > 0)
        spdlog::warn("{} requests still in flight at exit are dropped", client.InFlight());
}

namespace {

// The window's news for the game: the pointer goes to the input, trips to the background and
// the window's closing save the profile.
class AppWindowListener : public engine::WindowListener {
  public:
    explicit AppWindowListener(engine::SdlInputSource* input) : input_(input) {}
    void OnPointer(const engine::PointerEvent& e) override { input_->Push(e); }
    void OnPause(bool paused) override {
        spdlog::info("tumble goes to the {}", paused ? "background" : "foreground");
        paused_ = paused;
        DataMgr::GetInstance()->OnApplicationPause(paused);
    }
    void OnQuit() override {
        spdlog::info("the window was closed");
        SaveOnExit();
    }
    /// The save on the way out (not twice when the app is already in the background).
    void SaveOnExit() {
        if (saved_ || paused_) return;
        saved_ = true;
        DataMgr::GetInstance()->OnApplicationPause(true);
    }

  private:
    engine::SdlInputSource* input_;
    bool paused_ = false;
    bool saved_ = false;
};

}  // namespace

int TumbleApp::RunWindow() {
    constexpr int kWidth = 720, kHeight = 1280;
    const bool screenshot = !options_.screenshot.empty();
    std::string error;
    std::unique_ptr<engine::Window> window =
        engine::Window::Open("Tumble", kWidth, kHeight, !screenshot, error);
    if (!window) {
        spdlog::error("cannot open a window: {}. Use --headless to play without one.", error);
        return 2;
    }
    auto backend = std::make_unique<engine::GlBackend>(assetsDir_ / "Resources");
    if (!backend->Init(error)) {
        std::fprintf(stderr, "tumble: the renderer cannot start: %s\n", error.c_str());
        spdlog::error("renderer: {}", error);
        return 1;
    }
    // A screenshot is always the reference size, whatever the window manager made of the
    // window: it is drawn offscreen.
    if (screenshot && !backend->SetOffscreen(kWidth, kHeight)) return 1;
    engine::GlBackend* gl = backend.get();
    // The window's pointer drives the game, unless the built-in player's script does.
    auto inputSource = std::make_unique<engine::SdlInputSource>();
    AppWindowListener listener(inputSource.get());
    if (!options_.autoplay) engine::InputSystem::Get()->setSource(std::move(inputSource));
    engine::Renderer* renderer = scene_->AddSystem<engine::Renderer>(
        *scene_, std::move(backend), engine::Renderer::DefaultFontFile(assetsDir_));

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const double limit = options_.seconds.value_or(screenshot ? 0.0 : -1.0);
    int code = 0;
    while (!engine::StopSignal::Requested() && !window->quitRequested()) {
        window->PumpEvents(listener);
        if (window->quitRequested()) break;
        if (screenshot) {
            engine::Screen::SetSize(kWidth, kHeight);
        } else {
            const glm::ivec2 size = window->drawableSize();
            engine::Screen::SetSize(size.x, size.y);
        }
        const auto now = clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (screenshot) dt = kHeadlessFrame;  // the frame at N seconds is the same every run
        if (window->paused()) dt = 0.0f;
        // A screenshot draws only the frame it writes.
        if (screenshot) renderer->setDrawing(scene_->time().time + dt + 1e-6 >= limit);
        scene_->Tick(std::min(dt, 0.1f));
        const bool due = limit >= 0.0 && scene_->time().time + 1e-6 >= limit;
        if (screenshot && due) {
            const std::vector<std::uint8_t> px = gl->ReadPixels(kWidth, kHeight);
            if (!engine::WritePng(options_.screenshot, kWidth, kHeight, px)) code = 1;
            spdlog::info("screenshot at {:.2f} s written to {}", scene_->time().time,
                         options_.screenshot);
            break;
        }
        window->Swap();
        if (due) break;
        if (window->paused()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    listener.SaveOnExit();
    window_ = std::move(window);  // the renderer's context outlives the scene (destructor)
    return code;
}

void TumbleApp::WriteReport() const {
    if (options_.report.empty()) return;
    nlohmann::ordered_json r = GameReport();
    std::ofstream out(options_.report);
    out << r.dump(2) << "\n";
    if (!out) spdlog::error("cannot write the report to {}", options_.report);
}
