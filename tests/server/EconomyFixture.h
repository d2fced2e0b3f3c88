#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameBootstrap.h"
#include "data/DataMgr.h"
#include "data/FakeProfileConfig.h"
#include "engine/time/Clock.h"
#include "minigames/UIMyPrize.h"
#include "server/NetInfoMgr.h"
#include "server/ServerConfigCalc.h"
#include "support/PrefsFixture.h"
#include "support/SilentAndroidHost.h"

namespace testsupport {

/// One run of the game as the reward calculations see it: the game built by its composition
/// root in a fresh scene with a fake wall clock and a seeded random source, the test
/// configuration (tests/fixtures/config.json) installed as if downloaded (nothing is: the
/// host never answers), the profile's limits from `profileConfig`, and a started player
/// profile whose load opens the fragment quota window.
class EconomyFixture : public PrefsFixture {
  protected:
    static constexpr std::int64_t kStartMillis = 1767225600000LL;

    EconomyFixture() : PrefsFixture(TUMBLE_SOURCE_DIR "/assets/Resources") {
        StartRun(kStartMillis);
    }
    /// The scene goes first: its DataMgr points at profileConfig.
    ~EconomyFixture() override { scene.reset(); }

    /// A new start of the app at `unixMillis` (same store, fresh scene and singletons);
    /// `adjust` changes the economy record after the download, before the profile loads.
    void StartRun(std::int64_t unixMillis, const std::function<void(Init&)>& adjust = {}) {
        NewScene();
        auto fake = std::make_unique<engine::FakeWallClock>(unixMillis);
        clock = fake.get();
        scene->setWallClock(std::move(fake));
        GameSceneOptions options;
        options.seed = 12345;
        options.replaceSeams = [this](GameSeams&) {
            DataMgr::GetInstance()->SetProfileConfig(&profileConfig);
        };
        BuildGameScene(*scene, std::move(options));
        if (!NetInfoMgr::GetInstance()->ApplyServerData(ConfigDocument()))
            ADD_FAILURE() << "the test configuration did not apply";
        if (adjust) adjust(Config());
        DataMgr::GetInstance()->DataMgrStart();
    }

    static nlohmann::ordered_json ConfigDocument() {
        std::ifstream in(std::string(TUMBLE_TEST_FIXTURES) + "/config.json");
        return nlohmann::ordered_json::parse(in);
    }

    /// The run's economy record, for tests that change one member.
    static Init& Config() { return NetInfoMgr::GetInstance()->InitData; }
    static DataMgr& Profile() { return *DataMgr::GetInstance(); }

    static void SetMoney(float dollars) {
        Profile().AlterUserMoneyValue(dollars - Profile().GetMoneyValue());
    }
    static void SetCoins(const engine::BigInteger& coins) {
        Profile().AlterUserCoinValue(coins - Profile().GetCoinValue());
    }
    /// Sets the eight prize collections (slot order IPhone ... ZhaZhiJi) to `counts` of `max`.
    static void SetPrizes(const std::vector<float>& counts, int max = 100) {
        const auto prizes = Profile().GetFragmentPrize();
        for (std::size_t i = 0; i < prizes.size() && i < counts.size(); ++i) {
            prizes[i]->CurrentFragmentMax = max;
            prizes[i]->CurrentFragmentCount = counts[i];
        }
    }

    FakeProfileConfig profileConfig = [] {
        FakeProfileConfig c;
        c.fragmentMax = 100;
        return c;
    }();
    engine::FakeWallClock* clock = nullptr;
    SilentHostScope host;
};

}  // namespace testsupport
