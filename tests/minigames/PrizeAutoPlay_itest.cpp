// The built-in player on a new calendar day: it collects the daily bonus through the reward
// notice, and the report counts the sign-in.
#include <gtest/gtest.h>

#include "core/AutoPlayer.h"
#include "core/GameFixture.h"
#include "core/RunStats.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/time/Clock.h"

namespace {

constexpr std::int64_t kMorning = 1767254400000LL;  // 2026-01-01 08:00 UTC
constexpr std::int64_t kDay = 24 * 3600 * 1000LL;

class PrizeAutoPlayTest : public coretest::GameFixture {
  protected:
    PrizeAutoPlayTest() : GameFixture(7, /*realForms=*/true) {}
};

TEST_F(PrizeAutoPlayTest, OnTheNextDayTheBuiltInPlayerCollectsTheDailyBonus) {
    // nt_switch "0": the reward comes on the tap (this game has no ads to watch).
    nlohmann::ordered_json config = coretest::FixtureConfig();
    config["nt_switch"] = "0";
    Build(std::make_unique<engine::FakeWallClock>(kMorning));
    StartRun(config);  // the first start's date: no sign-in
    Build(std::make_unique<engine::FakeWallClock>(kMorning + kDay));
    StartRun(config);
    ASSERT_TRUE(DataMgr::GetInstance()->IsCanSign);
    engine::InputSystem::Get()->setSource(std::make_unique<engine::ScriptedInput>());
    scene->CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    const engine::BigInteger coins = DataMgr::GetInstance()->GetCoinValue();
    RunStats* stats = RunStats::GetInstance();
    for (int frame = 0; frame < 60 * 60 && stats->signin_days == 0; ++frame)
        scene->Tick(1.0f / 60.0f);
    EXPECT_EQ(stats->signin_days, 1);
    scene->RunFor(5.0f, 1.0f / 60.0f);  // the notice's coins fly to the counter
    // Day 1 of the test configuration: "gold" 100, besides whatever play brought in.
    EXPECT_GE(DataMgr::GetInstance()->GetCoinValue(), coins + 100);
    EXPECT_EQ(stats->Report().at("signin_days"), 1);
}

}  // namespace
