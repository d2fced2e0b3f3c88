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
#include "engine/scene/Scene.h"
#include "engine/settings/Settings.h"
#include "server/NetInfoMgr.h"
#include "support/PrefsFixture.h"

namespace coretest {

/// The test configuration document (tests/fixtures/config.json).
inline nlohmann::ordered_json FixtureConfig() {
    std::ifstream in(TUMBLE_TEST_FIXTURES "/config.json");
    return nlohmann::ordered_json::parse(in);
}

/// The whole game built headless in a fresh scene over the game's templates and a store in
/// a temp folder. Form requests and "GameOver" sends are recorded. StartRun() installs the
/// test configuration and reads the profile, as the download would.
class GameFixture : public testsupport::PrefsFixture {
  protected:
    explicit GameFixture(std::uint64_t seed = 7) {
        scene.reset();
        scene = std::make_unique<engine::Scene>(TUMBLE_SOURCE_DIR "/assets/Resources");
        scene->random().Seed(seed);
        BuildGameScene(*scene, settings);
        game = GameMgr::GetInstance();
        game->hooks.ShowUIForms = [this](const std::string& name) { forms.push_back(name); };
        MessageCenterLogic::GetInstance()->Register(
            ConstantConfiguration::GameOver,
            MessageAction(this, "GameOverCount", [this](const MessageData*) { ++gameOvers; }));
    }

    /// Installs `config` (the fixture's by default) and starts the run.
    void StartRun(nlohmann::ordered_json config = FixtureConfig()) {
        ASSERT_TRUE(StartRunWithConfig(config));
    }

    /// How often `name` was asked for.
    int FormRequests(const std::string& name) const {
        return static_cast<int>(std::count(forms.begin(), forms.end(), name));
    }

    engine::Settings settings;
    GameMgr* game = nullptr;
    std::vector<std::string> forms;
    int gameOvers = 0;
};

}  // namespace coretest
