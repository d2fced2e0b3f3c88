#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/AutoPlayer.h"
#include "core/RunStats.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "playfield/LevelBase.h"
#include "playfield/RewardLevel2.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/GamePanel.h"

namespace {

/// The game with its real forms: the title and the gift are tapped.
class AutoPlayTest : public coretest::GameFixture {
  protected:
    AutoPlayTest() : GameFixture(7, true) {}
};

TEST_F(AutoPlayTest, ScriptedTapsPlayTenLevelsEachEndingInGameOverAndTheNextLevel) {
    StartRun();
    engine::InputSystem::Get()->setSource(std::make_unique<engine::ScriptedInput>());
    AutoPlayer* player = scene->CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    RunStats* stats = RunStats::GetInstance();
    ASSERT_FALSE(game->IsStartGame) << "play waits for the title's start button";

    // Each level as it loads: whether it is the reward level, and the "GameOver" sends so far.
    struct Loaded {
        bool reward;
        int gameOversBefore;
        bool fever;
    };
    std::vector<Loaded> loaded;
    LevelBase* last = nullptr;
    for (int frame = 0; frame < 60 * 600 && stats->levels_passed < 10; ++frame) {
        // The script keeps the stock up, as a player buying bullets would.
        DataMgr* data = DataMgr::GetInstance();
        if (data->GetBulletCount() < 5) data->AlterUserBulletCount(50);
        scene->Tick(1.0f / 60.0f);
        LevelBase* current = game->CurrentLevel.get();
        if (current && current != last) {
            loaded.push_back(
                {dynamic_cast<RewardLevel2*>(current) != nullptr, gameOvers, game->IsStartFever});
            last = current;
        }
    }
    ASSERT_EQ(stats->levels_passed, 10) << "after " << scene->time().time << " s";
    // The start button and the first-money gift's button, each tapped once, and each bird
    // that flew by once.
    const auto* hud = dynamic_cast<GamePanel*>(UIManger::GetInstance()->GetLoadedForm("GamePanel"));
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(player->buttonTaps, 2 + hud->BirdsPaid);
    const BaseUIForms* gift = UIManger::GetInstance()->GetLoadedForm("FirstGetMoneyPanel");
    ASSERT_NE(gift, nullptr) << "the gift came up on the first start";
    EXPECT_FALSE(gift->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ConstantConfiguration::ShowFirstGetMoneyPanel), 1);
    EXPECT_EQ(stats->formsRequested["GamePanel"], 0);  // the real HUD
    EXPECT_EQ(gameOvers, 10);
    EXPECT_TRUE(game->IsStartGame);
    // Every "GameOver" loaded the next level at once: eleven levels for ten ends.
    ASSERT_EQ(loaded.size(), 11u);
    for (std::size_t i = 0; i < loaded.size(); ++i)
        EXPECT_EQ(loaded[i].gameOversBefore, static_cast<int>(i));
    // reward_level_limit 3: normal, normal, reward, normal, normal, reward ... counting only
    // the levels that ended outside fever; during fever every level is normal.
    EXPECT_FALSE(loaded[0].reward);
    int count = 1;
    for (std::size_t i = 1; i < loaded.size(); ++i) {
        if (!loaded[i].fever) ++count;
        EXPECT_EQ(loaded[i].reward, !loaded[i].fever && count % 3 == 0) << "level " << i;
    }
    EXPECT_GE(stats->reward_levels_passed, 1);
    EXPECT_GT(stats->shots, 10);
    // Shots are taps, except in fever: its shots are free and automatic (well under 200 each).
    EXPECT_GE(player->taps, stats->shots - 200 * stats->fevers);
    EXPECT_GT(stats->dropped["NormalObstacle"], 10);
    EXPECT_EQ(stats->dropped["ChestObstacle"], stats->reward_levels_passed);
}

TEST_F(AutoPlayTest, APlayerWhoTurnsDownTheBulletOfferWaitsForTheRefillInsteadOfTappingBackIntoIt) {
    StartRun();
    engine::InputSystem::Get()->setSource(std::make_unique<engine::ScriptedInput>());
    AutoPlayer* player = scene->CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
    player->policy.watchChance = 0.0f;
    player->policy.keepDecliningChance = 1.0f;
    player->policy.buyChance = 0.0f;
    RunStats* stats = RunStats::GetInstance();
    for (int frame = 0; frame < 60 * 60 && !game->IsStartGame; ++frame) scene->Tick(1.0f / 60.0f);
    ASSERT_TRUE(game->IsStartGame);
    DataMgr* data = DataMgr::GetInstance();
    data->AlterUserBulletCount(-data->GetBulletCount());
    const int offersBefore = FormRequests("GetBulletPanel");
    // Half a minute, well inside one refill period: one offer, turned down, then no taps.
    for (int frame = 0; frame < 60 * 30 && data->GetBulletCount() == 0; ++frame)
        scene->Tick(1.0f / 60.0f);
    ASSERT_EQ(data->GetBulletCount(), 0) << "a refill came within the half minute";
    EXPECT_EQ(FormRequests("GetBulletPanel") - offersBefore, 1);
    EXPECT_FALSE(UIManger::GetInstance()
                     ->GetLoadedForm("GetBulletPanel")
                     ->gameObject()
                     ->activeInHierarchy());
    // Once bullets are back it shoots again.
    const int shots = stats->shots;
    data->AlterUserBulletCount(10);
    for (int frame = 0; frame < 60 * 10 && stats->shots == shots; ++frame)
        scene->Tick(1.0f / 60.0f);
    EXPECT_GT(stats->shots, shots);
}

}  // namespace
