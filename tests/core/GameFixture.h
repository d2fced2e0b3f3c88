#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ConstantConfiguration.h"
#include "core/GameBootstrap.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "data/DataMgr.h"
#include "engine/host/AndroidHost.h"
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/time/Clock.h"
#include "server/ConfigChecker.h"
#include "server/NetInfoMgr.h"
#include "support/PrefsFixture.h"
#include "support/RecordingSeams.h"
#include "support/SilentAndroidHost.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/LoadingPanel.h"

namespace coretest {

/// The test configuration document (tests/fixtures/config.json).
inline nlohmann::ordered_json FixtureConfig() {
    std::ifstream in(TUMBLE_TEST_FIXTURES "/config.json");
    return nlohmann::ordered_json::parse(in);
}

using testsupport::SilentAndroidHost;

/// The direct start of tests: installs a checked configuration document (the server's `data`
/// object) as if it had been downloaded, ends the loading screen and reads the profile, which
/// runs GameMgr.GameMgrStart. False (with the checker's first problem) when the document fails.
inline ::testing::AssertionResult StartRunForTests(const nlohmann::ordered_json& serverData) {
    const auto problems = ConfigChecker::Check(serverData);
    if (!problems.empty()) return ::testing::AssertionFailure() << problems.front().ToString();
    NetInfoMgr* net = NetInfoMgr::GetInstance();
    if (!net->ApplyServerData(serverData)) return ::testing::AssertionFailure() << "init";
    net->IsEnterGame = true;
    UIManger* ui = UIManger::GetInstance();
    if (auto* loading = dynamic_cast<LoadingPanel*>(ui->GetLoadedForm("LoadingPanel"))) {
        loading->IsEnd = true;
        ui->CloseOrReturnUIForms("LoadingPanel");
    }
    DataMgr::GetInstance()->DataMgrStart();
    return ::testing::AssertionSuccess();
}

/// The whole game built headless by the game's own composition root in a fresh scene over
/// the game's templates and a store in a temp folder, on a host that never reports its
/// identifiers (so nothing is downloaded). Form show requests are recorded (and reach the real
/// forms only with `realForms`), event-log reports too with `recordEvents`; "GameOver" sends
/// are counted. StartRun() installs the test
/// configuration and reads the profile, as the download and the loading screen would.
class GameFixture : public testsupport::PrefsFixture {
  protected:
    explicit GameFixture(std::uint64_t seed = 7, bool realForms = false, bool withEvents = false)
        : seed_(seed), recordEvents(withEvents) {
        engine::AndroidHost::SetCurrent(&host);
        forms.showReal = realForms;
        Build(nullptr);
    }

    /// A new start of the app on the same store: a fresh scene (on `wallClock` when given)
    /// built again by the composition root. The recorders start empty.
    void Build(std::unique_ptr<engine::WallClock> wallClock) {
        scene.reset();
        forms.shown.clear();
        events.events.clear();
        gameOvers = 0;
        scene = std::make_unique<engine::Scene>(TUMBLE_SOURCE_DIR "/assets/Resources");
        if (wallClock) scene->setWallClock(std::move(wallClock));
        GameSceneOptions options;
        options.settings = settings;
        options.seed = seed_;
        options.replaceSeams = [this](GameSeams& seams) {
            forms.Replace(seams);
            if (recordEvents) seams.eventLog.Use(&events);
        };
        BuildGameScene(*scene, std::move(options));
        game = GameMgr::GetInstance();
        MessageCenterLogic::GetInstance()->Register(
            ConstantConfiguration::GameOver,
            MessageAction(this, "GameOverCount", [this](const MessageData*) { ++gameOvers; }));
    }

    ~GameFixture() override {
        scene.reset();
        engine::AndroidHost::SetCurrent(nullptr);
    }

    /// Installs `config` (the fixture's by default) and starts the run.
    void StartRun(nlohmann::ordered_json config = FixtureConfig()) {
        ASSERT_TRUE(StartRunForTests(config));
    }

    /// How often `name` was asked for.
    int FormRequests(const std::string& name) const { return forms.Requests(name); }

    std::uint64_t seed_;
    SilentAndroidHost host;
    engine::Settings settings;
    bool recordEvents;
    testsupport::RecordingForms forms;
    /// The event-log reports, when built with `recordEvents` (else they go to the reporter).
    testsupport::RecordingEventLog events;
    GameMgr* game = nullptr;
    int gameOvers = 0;
};

}  // namespace coretest
