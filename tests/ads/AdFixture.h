#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ADManager.h"
#include "core/GameBootstrap.h"
#include "core/GameFixture.h"
#include "core/GameMgr.h"
#include "engine/ads/Attribution.h"
#include "engine/ads/ScriptedAdNetwork.h"
#include "engine/host/AndroidHost.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "server/NetInfoMgr.h"
#include "server/NetWorkManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/PollUntil.h"
#include "support/PrefsFixture.h"
#include "support/RecordingSeams.h"

namespace adstest {

/// Attribution events as the game sent them.
class RecordingAttribution final : public engine::Attribution {
  public:
    void trackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override {
        events.push_back(name);
        parameterCounts.push_back(parameters.size());
    }
    std::vector<std::string> events;
    std::vector<std::size_t> parameterCounts;
};

/// URLs the game asked the platform to open.
class RecordingUrlOpener final : public engine::UrlOpener {
  public:
    bool Open(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    std::vector<std::string> urls;
};

/// One event-log report as the server received it.
struct Report {
    std::string id;
    std::optional<std::string> p1;
    bool operator==(const Report&) const = default;
    bool operator<(const Report& o) const { return id < o.id || (id == o.id && p1 < o.p1); }
};

inline void PrintTo(const Report& r, std::ostream* os) {
    *os << r.id << (r.p1 ? "(" + *r.p1 + ")" : "");
}

/// The whole game built headless through the game's composition, on a scripted ad network
/// and a recording attribution service, with its event log going to a real HTTP server on
/// loopback. Start() installs the test configuration (edited by `edit`), reads the profile
/// and enables the ad manager as the configuration's arrival does.
class AdFixture : public testsupport::PrefsFixture {
  protected:
    AdFixture() {
        engine::AndroidHost::SetCurrent(&host);
        server.server().Post("/api/client/log",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 Report r{req.get_param_value("operateId"), std::nullopt};
                                 if (req.has_param("params1"))
                                     r.p1 = req.get_param_value("params1");
                                 std::lock_guard<std::mutex> lock(mutex_);
                                 received_.push_back(r);
                                 res.set_content("{\"code\":0}", "application/json");
                             });
        EXPECT_TRUE(server.Start());
        settings.serverUrl = server.Url("");
    }

    ~AdFixture() override {
        scene.reset();
        engine::AndroidHost::SetCurrent(nullptr);
    }

    /// Builds the game (call once, after changing `settings` if a test needs to).
    void Build() {
        auto network = std::make_unique<engine::ScriptedAdNetwork>();
        auto recorder = std::make_unique<RecordingAttribution>();
        auto opener = std::make_unique<RecordingUrlOpener>();
        ads = network.get();
        attribution = recorder.get();
        urls = opener.get();
        scene.reset();
        scene = std::make_unique<engine::Scene>(TUMBLE_SOURCE_DIR "/assets/Resources");
        GameSceneOptions options;
        options.settings = settings;
        options.seed = 7;
        options.adNetwork = std::move(network);
        options.attribution = std::move(recorder);
        options.urlOpener = std::move(opener);
        options.replaceSeams = [this](GameSeams& seams) {
            seams.effects.Use(&effects);
            reporter.Replace(seams);
        };
        BuildGameScene(*scene, std::move(options));
        game = GameMgr::GetInstance();
    }

    /// Starts the run with the fixture configuration after `edit` and enables the ads.
    void Start(const std::function<void(nlohmann::ordered_json&)>& edit = {}) {
        if (!game) Build();
        nlohmann::ordered_json config = coretest::FixtureConfig();
        if (edit) edit(config);
        ASSERT_TRUE(coretest::StartRunForTests(config));
        NetInfoMgr::GetInstance()->admanager->SetActive(true);
        manager = ADManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    /// Every report the server has received, once the requests in flight have finished.
    std::vector<Report> Reports() {
        engine::HttpClient& client = NetWorkManager::GetInstance()->Client();
        testsupport::PollUntil(client, [&client] { return client.InFlight() == 0; });
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    /// The ad reports (ids 9001-9006, 9101-9104) received since the last call, in id order
    /// (requests sent in one frame may arrive in any order).
    std::vector<Report> NewAdReports() {
        std::vector<Report> all = Reports();
        std::vector<Report> out;
        for (std::size_t i = seen_; i < all.size(); ++i)
            if (all[i].id.starts_with("90") || all[i].id.starts_with("91")) out.push_back(all[i]);
        seen_ = all.size();
        std::sort(out.begin(), out.end());
        return out;
    }

    /// Runs the game for `seconds` of game time.
    void Run(float seconds) { scene->RunFor(seconds); }

    /// A success action that counts its calls.
    std::function<void()> Counter(int& calls) {
        return [&calls] { ++calls; };
    }

    coretest::SilentAndroidHost host;
    engine::Settings settings;
    engine::ScriptedAdNetwork* ads = nullptr;
    RecordingAttribution* attribution = nullptr;
    RecordingUrlOpener* urls = nullptr;
    GameMgr* game = nullptr;
    ADManager* manager = nullptr;
    testsupport::RecordingEffects effects;
    std::vector<std::string>& tips = effects.tips;
    /// The profile's background report, watched before it goes to the real reporter.
    testsupport::WatchingReporter reporter;

  private:
    std::mutex mutex_;
    std::vector<Report> received_;
    std::size_t seen_ = 0;

  protected:
    /// Declared last, so its thread stops before what its handler writes to goes.
    testsupport::LoopbackHttpServer server;
};

}  // namespace adstest
