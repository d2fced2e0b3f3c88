#include "core/TumbleApp.h"

#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/GameBootstrap.h"
#include "engine/audio/AudioDevice.h"
#include "engine/host/AssetsDir.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/time/Clock.h"
#include "server/NetWorkManager.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) {
    g_stop = true;
}
}  // namespace

TumbleApp::TumbleApp(AppOptions options) : options_(std::move(options)) {}

TumbleApp::~TumbleApp() {
    scene_.reset();  // components may still write to the store while they go
    engine::PlayerPrefs::SetStore(nullptr);
    store_.reset();
}

bool TumbleApp::Init() {
    const std::filesystem::path dataDir = engine::ResolveDataDir(options_.dataDir);
    engine::InitLogging(dataDir, options_.logLevel);
    const std::filesystem::path assets = engine::FindAssetsDir();
    if (assets.empty()) {
        spdlog::error("cannot find the assets folder next to the executable");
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
    spdlog::info("data folder {}, assets {}, server {}", dataDir.string(), assets.string(),
                 settings_->serverUrl);

    store_ = engine::PrefsStore::Open(dataDir / "prefs.db");
    engine::PlayerPrefs::SetStore(store_.get());
    scene_ = std::make_unique<engine::Scene>((assets / "Resources").string());
    if (options_.seed) scene_->random().Seed(*options_.seed);
    if (options_.headless) scene_->setWallClock(std::make_unique<engine::SimulatedWallClock>());
    engine::InitAudio(*scene_, options_.headless);
    BuildGameScene(*scene_, *settings_);
    if (options_.autoplay) AttachAutoPlayer(*scene_);
    return true;
}

int TumbleApp::Run() {
    if (!Init()) return 1;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    if (!options_.headless) {
        spdlog::warn("this build has no window yet; running headless");
    }
    RunHeadless();
    WriteReport();
    FinishRequests();
    spdlog::info("tumble exits after {} frames, {:.2f} s of game time", scene_->time().frameCount,
                 scene_->time().time);
    return 0;
}

void TumbleApp::RunHeadless() {
    using clock = std::chrono::steady_clock;
    const auto started = clock::now();
    const double limit = options_.seconds.value_or(-1.0);
    while (!g_stop) {
        if (limit >= 0.0 && scene_->time().time + 1e-6 >= limit) break;
        scene_->Tick(kHeadlessFrame);
        if (options_.speed > 0.0) {
            const auto due =
                started + std::chrono::duration<double>(scene_->time().time / options_.speed);
            std::this_thread::sleep_until(due);
        }
    }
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

void TumbleApp::WriteReport() const {
    if (options_.report.empty()) return;
    nlohmann::ordered_json r = GameReport();
    std::ofstream out(options_.report);
    out << r.dump(2) << "\n";
    if (!out) spdlog::error("cannot write the report to {}", options_.report);
}
