#include <gtest/gtest.h>

#include "core/AutoPlayer.h"
#include "core/GameBootstrap.h"
#include "core/GameFixture.h"
#include "core/RunStats.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"

namespace {

/// The game with its real forms and the built-in player, as `--autoplay` runs it; the event
/// log is recorded.
class MiniGamesAutoPlayTest : public coretest::GameFixture {
  protected:
    MiniGamesAutoPlayTest() : GameFixture(7, true, true) {}
};

TEST_F(MiniGamesAutoPlayTest, TheBuiltInPlayerScratchesCardsAndSpinsTheWheelAndTheReportSaysSo) {
    StartRun();
    engine::InputSystem::Get()->setSource(std::make_unique<engine::ScriptedInput>());
    scene->CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    RunStats* stats = RunStats::GetInstance();
    // A new player holds one card and one spin; both are played within a few visits.
    for (int frame = 0; frame < 60 * 240 && (stats->cards_scratched == 0 || stats->spins == 0);
         ++frame) {
        DataMgr* data = DataMgr::GetInstance();
        if (data->GetBulletCount() < 5) data->AlterUserBulletCount(50);
        scene->Tick(1.0f / 60.0f);
    }
    EXPECT_GE(stats->cards_scratched, 1) << "after " << scene->time().time << " s";
    EXPECT_GE(stats->spins, 1);
    const nlohmann::ordered_json report = GameReport();
    EXPECT_EQ(report["cards_scratched"], stats->cards_scratched);
    EXPECT_EQ(report["spins"], stats->spins);
    ASSERT_TRUE(report["scratch_paid"].contains("coins"));
    ASSERT_TRUE(report["wheel_paid"].contains("balls"));
    EXPECT_GE(events.Count("1009"), stats->spins) << "each spin stopped";
    // Play went on around the visits.
    EXPECT_GE(stats->levels_passed, 1);
}

}  // namespace
