/*
 * Places level templates in a running game and steps the scene frame by frame to check how tables
 * swing, when a level counts as passed and how reward slots are filled. LevelTest supplies the
 * running game and the helpers that place a level and empty a table. TableMotionTest and
 * RewardSwapTest run one body over a list of cases on top of it. Settings are written to the level
 * or the shared game objects first, then time is advanced, and positions, speeds or reported
 * events are read last. Object removal takes effect only at the end of a frame, so results are
 * read after a tick or skip dying objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/GameFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "playfield/CoinObstacle.h"
#include "playfield/MoneyObstacle.h"
#include "playfield/OneTableLevel.h"
#include "playfield/RandRewardItemList.h"
#include "playfield/RandomRewardObstacle.h"
#include "playfield/ThreeTableLevel.h"
#include "playfield/TwoTableLevel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The game with the run started and play running; levels are placed by hand.
class LevelTest : public coretest::GameFixture {
  protected:
    // Pass checks depend on IsStartGame, so it is set here for the whole suite. A test that needs
    // play halted clears it again after placing its level.
    LevelTest() : GameFixture(7, false, true) {
        StartRun();
        game->IsStartGame = true;
    }
    /// Clones a level template under the level mount and lets it start (fill its tables).
    template <class T>
    T* PlaceLevel(const std::string& path) {
        // The tick is part of placing: a level's tables are filled when it starts, so reading them
        // straight after Instantiate would be too early. The result is null if the template is
        // missing or has no T, which callers assert before use.
        engine::GameObject* go = scene->Instantiate(path, game->ObstacleLevelTrans.get());
        scene->Tick(kFrame);
        return go ? go->GetComponent<T>() : nullptr;
    }
    /// Destroys every obstacle of the small level on `point`.
    void ClearPoint(engine::GameObject* point) {
        // A failed ASSERT here leaves only this helper, not the calling test. Looping over the
        // live child list works because Destroy defers the removal to the frame's end.
        ASSERT_EQ(point->childCount(), 1);
        for (const auto& ob : point->child(0)->children()) scene->Destroy(ob.get());
    }
};

// ---- table motion ----

struct MotionCase {
    const char* level;
    const char* table;
    LevelActionType action;
};

class TableMotionTest : public LevelTest, public ::testing::WithParamInterface<MotionCase> {};

TEST_P(TableMotionTest, TablesStandStillForTwoSecondsAndThenSwing) {
    const MotionCase& c = GetParam();
    engine::GameObject* go =
        scene->Instantiate(std::string(c.level), game->ObstacleLevelTrans.get());
    ASSERT_NE(go, nullptr);
    scene->Tick(kFrame);
    // Set once the level has had its first tick, so the case's motion is the one in force for the
    // whole measured time.
    go->GetComponent<LevelBase>()->ActionType = c.action;
    engine::GameObject* table = go->Find(c.table);
    ASSERT_NE(table, nullptr);
    const glm::vec3 start = table->transform().position();

    // With the frame already ticked this ends at about 1.92 s, just inside the two still seconds.
    scene->RunFor(1.9f, kFrame);
    const glm::vec3 still = table->transform().position();
    EXPECT_LT(glm::length(still - start), 1e-3f) << "the table moved in its first 2 s";

    // Ends about 3.9 s after placing, so the table has had nearly 2 s to swing. The offset is
    // compared without its sign because either direction counts.
    scene->RunFor(2.0f, kFrame);
    const glm::vec3 moved = table->transform().position() - start;
    const float along = c.action == LevelActionType::LeftAndRight ? moved.x : moved.y;
    EXPECT_GT(std::abs(along), 0.02f) << "the table did not swing";
    const glm::vec3 v = table->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_GT(glm::length(v), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TableMotionTest,
    ::testing::Values(
        MotionCase{"ObstacleLevel/Level1", "Table", LevelActionType::LeftAndRight},
        MotionCase{"ObstacleLevel/Level1", "Table", LevelActionType::UpAndDown},
        MotionCase{"ObstacleLevel/Level2", "Right/RightTable", LevelActionType::LeftAndRight},
        MotionCase{"ObstacleLevel/Level3", "Left/LeftTable", LevelActionType::UpAndDown}),
    [](const auto& testInfo) {
        // "ObstacleLevel" has 13 characters, so substr(13) keeps "/Level2" and the name becomes
        // "/Level2Right/RightTableSide". The slashes must go because gtest accepts only letters,
        // digits and underscores, giving "Level2RightRightTableSide". The Side or Up ending keeps
        // the two Level1 cases unique.
        std::string name = std::string(testInfo.param.level).substr(13) + testInfo.param.table +
                           (testInfo.param.action == LevelActionType::LeftAndRight ? "Side" : "Up");
        std::erase(name, '/');
        return name;
    });

TEST_F(LevelTest, TheTwoTablesOfALevelSwingMirrorWiseSideways) {
    auto* level = PlaceLevel<TwoTableLevel>("ObstacleLevel/Level2");
    ASSERT_NE(level, nullptr);
    level->ActionType = LevelActionType::LeftAndRight;
    // Three seconds is one second past the still time, while the left table is still on its way
    // towards positive x.
    scene->RunFor(3.0f, kFrame);
    EXPECT_GT(level->speed.x, 0.0f);
    EXPECT_FLOAT_EQ(level->RightSpeed.x, -level->speed.x);
    // The level's speed fields are only intentions; these two lines check that the bodies really
    // move at them.
    EXPECT_NEAR(level->Left->velocity().x, level->speed.x, 1e-4f);
    EXPECT_NEAR(level->Right->velocity().x, level->RightSpeed.x, 1e-4f);
}

TEST_F(LevelTest, TheFrontTableOfAThreeTableLevelNeverMoves) {
    auto* level = PlaceLevel<ThreeTableLevel>("ObstacleLevel/Level3");
    ASSERT_NE(level, nullptr);
    const glm::vec3 start = level->Front->gameObject()->transform().position();
    // Five seconds reaches well past the two still seconds, so a table that merely starts late
    // would be caught.
    scene->RunFor(5.0f, kFrame);
    EXPECT_LT(glm::length(level->Front->gameObject()->transform().position() - start), 1e-3f);
}

// ---- pass checks ----

TEST_F(LevelTest, ATwoTableLevelIsNotPassedWhileOneTableHoldsAnObstacle) {
    auto* level = PlaceLevel<TwoTableLevel>("ObstacleLevel/Level2");
    ASSERT_NE(level, nullptr);
    level->ActionType = LevelActionType::StaticAct;  // nothing shakes the right table's load
    ClearPoint(level->LeftPoint.get());
    scene->RunFor(5.0f, kFrame);
    // Guards the premise: had the right table lost its load by itself, the zero game overs below
    // would prove nothing.
    ASSERT_GT(level->RightPoint->child(0)->childCount(), 0);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_TRUE(events.events.empty());

    ClearPoint(level->RightPoint.get());
    scene->RunFor(0.05f, kFrame);  // removal at the frame's end, then an even frame's check
    EXPECT_EQ(gameOvers, 1);
    // Compares the whole list, so a second report or any other event in these three frames fails
    // too.
    EXPECT_EQ(events.events, std::vector<std::string>{"1005"});
}

TEST_F(LevelTest, NoPassIsReportedWhilePlayIsNotRunning) {
    auto* level = PlaceLevel<OneTableLevel>("ObstacleLevel/Level1");
    ASSERT_NE(level, nullptr);
    // Play is halted before the table is cleared, so the level becomes empty while no pass may be
    // reported. The pass is not lost: it is reported once, soon after play resumes.
    game->IsStartGame = false;
    ClearPoint(level->TablePoint.get());
    scene->RunFor(0.5f, kFrame);
    EXPECT_EQ(gameOvers, 0);
    game->IsStartGame = true;
    scene->RunFor(0.1f, kFrame);
    EXPECT_EQ(gameOvers, 1);
}

// ---- reward obstacles ----

struct SwapCase {
    const char* name;
    const char* rewardBoxPr;
    bool fever;
    const char* applePie;
    int randomRewards;  ///< on the first small level
};

class RewardSwapTest : public LevelTest, public ::testing::WithParamInterface<SwapCase> {
  protected:
    /// Live obstacles of kind T under `parent`.
    template <class T>
    static int Count(const engine::GameObject* parent) {
        int n = 0;
        // Destroyed obstacles stay in the child list until the frame ends, and no tick runs
        // between the swap and the count. Without the isDestroying check a replaced obstacle could
        // still be counted.
        for (const auto& c : parent->children())
            if (c->GetComponent<T>() && !c->isDestroying()) ++n;
        return n;
    }
};

TEST_P(RewardSwapTest, SlotsAreSwappedByRewardBoxPrWithOneRandomRewardPerLevel) {
    const SwapCase& c = GetParam();
    // All three settings are written by every case, since they live in shared objects and must be
    // in place before LoadRewardObStacle runs.
    NetInfoMgr::GetInstance()->InitData.reward_box_pr = c.rewardBoxPr;
    NetInfoMgr::GetInstance()->NetServerData.apple_pie = c.applePie;
    game->IsStartFever = c.fever;
    // A level component on a bare object: only its small-level placement is used here.
    auto* level = scene->CreateObject("Level")->AddComponent<OneTableLevel>();
    engine::GameObject* holder = scene->CreateObject("Holder");

    std::vector<engine::GameObject*> smalls;
    // Both small levels go through the same level object, because the limit of one random reward
    // is kept there: the second must get none even though its slots are fresh.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* small = scene->Instantiate("ObstacleLevel/SmallLevel/3", holder);
        ASSERT_NE(small, nullptr);
        const int slots = small->GetComponent<RandRewardItemList>()->SlotCount();
        ASSERT_EQ(slots, 3);
        level->LoadRewardObStacle(small);
        smalls.push_back(small);

        const int random = Count<RandomRewardObstacle>(small);
        EXPECT_EQ(random, i == 0 ? c.randomRewards : 0) << "small level " << i;
        const int left = slots - random;
        // The random reward takes its slot first and the share applies to the rest, rounded up.
        // With "0.5" the first small level has 3 - 1 = 2 slots left and swaps 1; the second has 3
        // left and swaps ceil(1.5) = 2.
        const int expected =
            static_cast<int>(std::ceil(std::stof(c.rewardBoxPr) * static_cast<float>(left)));
        EXPECT_EQ(Count<CoinObstacle>(small) + Count<MoneyObstacle>(small), expected);
        // A swapped slot leaves the list, so with share "1" nothing remains and with "0" all the
        // slots left over stay.
        EXPECT_EQ(small->GetComponent<RandRewardItemList>()->SlotCount(), left - expected);
    }
    EXPECT_EQ(level->IsCreateRandomReward, c.randomRewards == 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardSwapTest,
    ::testing::Values(SwapCase{"ShareZeroPlacesNoCoinOrMoney", "0", false, "pie", 1},
                      SwapCase{"ShareOneSwapsEverySlotLeft", "1", false, "pie", 1},
                      SwapCase{"ShareHalfRoundsUp", "0.5", false, "pie", 1},
                      SwapCase{"FeverPlacesNoRandomReward", "1", true, "pie", 0},
                      SwapCase{"ApplePlacesNoRandomReward", "1", false, "apple", 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
