/*
 * Checks how the game manager chooses levels, pays for shots, delays fever and pop-ups, and copes
 * with missing templates. Most tests run on GameFixture, where StartRun() has to come first
 * because it installs the configuration and reads the profile. They then set state flags directly,
 * call the manager, and tick the scene where the result is deferred. Results are read from the
 * manager's flags, the stored player data and the recorded form requests. The missing-template
 * tests build a smaller scene of their own instead.
 */
#include "core/GameMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/GameBootstrap.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "playfield/CannonBase.h"
#include "playfield/LevelBase.h"
#include "playfield/RewardLevel2.h"
#include "playfield/TouchMgr.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using CC = ConstantConfiguration;

namespace {

/// Stands for a pop-up form.
class FakeForm : public engine::ComponentT<FakeForm> {
  public:
    static constexpr const char* kTypeName = "FakeForm";
};

// ---- choice of the next level ----

struct LevelChoiceCase {
    // Text, as the configuration field holds it; it also ends the test's name.
    const char* limit;
    std::vector<bool> rewardAfterEachEnd;  ///< the level loaded after the 1st, 2nd ... end
};

class LevelChoiceTest : public coretest::GameFixture,
                        public ::testing::WithParamInterface<LevelChoiceCase> {
  protected:
    void SetUp() override {
        StartRun();
        // Has to follow StartRun(), which would overwrite it with the fixture's configuration, and
        // comes before StartPlay() so that the whole run uses this limit.
        NetInfoMgr::GetInstance()->InitData.reward_level_limit = GetParam().limit;
        game->StartPlay();
        scene->Tick(1.0f / 60.0f);
    }
    /// One level end as the HUD's "GameOver" listener handles it; true if a reward level came.
    bool EndLevel() {
        // The count is passed by reference: the manager advances the caller's variable and decides
        // from it, so the same variable must be used for every end.
        game->OnGameOverChooseNextLevel(passLevelCount);
        // Read before the tick because the next level is already in place when the call returns.
        const bool reward = dynamic_cast<RewardLevel2*>(game->CurrentLevel.get()) != nullptr;
        scene->Tick(1.0f / 60.0f);
        return reward;
    }
    int passLevelCount = 1;  // as the HUD starts it
};

TEST_P(LevelChoiceTest, RewardLevelsComeEveryLimitLevelsStartingWithANormalOne) {
    EXPECT_EQ(dynamic_cast<RewardLevel2*>(game->CurrentLevel.get()), nullptr);
    std::vector<bool> got;
    for (std::size_t i = 0; i < GetParam().rewardAfterEachEnd.size(); ++i)
        got.push_back(EndLevel());
    EXPECT_EQ(got, GetParam().rewardAfterEachEnd);
    // Outside fever every end adds one, whether a normal or a reward level follows.
    EXPECT_EQ(passLevelCount, 1 + static_cast<int>(got.size()));
}

// A reward level comes when the count after the end is a multiple of the limit. With limit 3 the
// count runs 2, 3, 4, 5, 6, 7, so the second and fifth ends bring one. With limit 1 every end
// does, and limit 0 turns reward levels off.
INSTANTIATE_TEST_SUITE_P(
    Limits, LevelChoiceTest,
    ::testing::Values(LevelChoiceCase{"0", {false, false, false, false, false, false}},
                      LevelChoiceCase{"1", {true, true, true, true, true, true}},
                      LevelChoiceCase{"2", {true, false, true, false, true, false}},
                      LevelChoiceCase{"3", {false, true, false, false, true, false}}),
    [](const auto& testInfo) { return std::string("Limit") + testInfo.param.limit; });

// A class of its own, so that the fever test runs just with its own limit and not with the four
// above.
class LevelChoiceInFeverTest : public LevelChoiceTest {};

TEST_P(LevelChoiceInFeverTest, LevelsPassedInFeverDoNotCountAndADueRewardLevelBecomesNormal) {
    game->OnFeverStart();  // as the HUD starts fever
    ASSERT_TRUE(game->IsStartFever);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(EndLevel()) << "end " << i << " in fever";
    EXPECT_EQ(passLevelCount, 1);
    // Cleared by hand, which ends the fever without the HUD's own fever end. The count is still 1,
    // so the next end makes it 2.
    game->IsStartFever = false;
    EXPECT_TRUE(EndLevel());  // count 2: the reward level that fever held back
    EXPECT_FALSE(EndLevel());
    // A reward level due while a skill is released is a normal one; the count moves on.
    game->ReleaseSkilling = true;
    // The count goes from 3 to 4, a multiple of 2, yet the level is normal.
    EXPECT_FALSE(EndLevel());
    EXPECT_EQ(passLevelCount, 4);
    game->ReleaseSkilling = false;
    // The reward level skipped at 4 is not made up for: 5 gives a normal level and the next reward
    // level comes at 6.
    EXPECT_FALSE(EndLevel());
    EXPECT_TRUE(EndLevel());
}

// The list of expected levels is empty because this test spells out its ends itself and takes just
// the limit from the case.
INSTANTIATE_TEST_SUITE_P(Limit2, LevelChoiceInFeverTest,
                         ::testing::Values(LevelChoiceCase{"2", {}}),
                         [](const auto&) { return std::string("Limit2"); });

// ---- shot routing ----

struct ShotCase {
    const char* name;
    int bullets;
    bool rewardLevel;
    bool fever;
    int bulletsAfter;
    // Shots counted towards the skill, starting from 0 in each case.
    int chargeAfter;
    bool fired;
    // Whether the shot asks for GetBulletPanel, the form that offers bullets.
    bool bulletOffer;
};

class ShotRoutingTest : public coretest::GameFixture,
                        public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ShotRoutingTest, AShotIsPaidChargedRefusedOrFreeByTheState) {
    const ShotCase& c = GetParam();
    StartRun();
    DataMgr* data = DataMgr::GetInstance();
    // The call adds a difference, so this brings the stock to exactly c.bullets whatever the
    // profile started with.
    data->AlterUserBulletCount(c.bullets - data->GetBulletCount());
    data->AlterUserLastReleaseSkillThrowBulletCount(0);
    // The flags are set without loading a reward level or starting a fever, so each case tests the
    // routing alone.
    game->IsRewardLevel = c.rewardLevel;
    game->IsStartFever = c.fever;
    ASSERT_NE(game->UseCannon.get(), nullptr);

    game->UseCannonOpenFire({0.0f, 1.2f, 10.0f});

    EXPECT_EQ(data->GetBulletCount(), c.bulletsAfter);
    EXPECT_EQ(data->GetLastReleaseSkillThrowBulletCount(), c.chargeAfter);
    // No frame has run since the shot, so a turret that took it is still busy, and a refused shot
    // never made it so.
    EXPECT_EQ(game->UseCannon->IsGuning(), c.fired);
    EXPECT_EQ(FormRequests("GetBulletPanel"), c.bulletOffer ? 1 : 0);
}

// The stock matters only in the normal state: there 10 bullets become 9 and the charge goes from 0
// to 1, while 0 bullets bring the offer. In a reward level or a fever, stock and charge stay as
// they were and the shot is fired even with 0 bullets.
INSTANTIATE_TEST_SUITE_P(
    States, ShotRoutingTest,
    ::testing::Values(
        ShotCase{"NormalLevelPaysABulletAndChargesTheSkill", 10, false, false, 9, 1, true, false},
        ShotCase{"NoBulletsOpensTheOfferAndPaysNothing", 0, false, false, 0, 0, false, true},
        ShotCase{"RewardLevelPaysNoBulletAndChargesNothing", 10, true, false, 10, 0, true, false},
        ShotCase{"RewardLevelFiresWithoutBullets", 0, true, false, 0, 0, true, false},
        ShotCase{"FeverPaysAndChargesNothing", 10, false, true, 10, 0, true, false},
        ShotCase{"FeverFiresWithoutBullets", 0, false, true, 0, 0, true, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class GameMgrTest : public coretest::GameFixture {};

TEST_F(GameMgrTest, AShotWhileTheTurretTurnsIsDroppedUnpaid) {
    StartRun();
    DataMgr* data = DataMgr::GetInstance();
    game->UseCannonOpenFire({0.0f, 1.2f, 10.0f});
    // Taken after the first shot, which was paid, so the comparison covers the second shot alone.
    const int after = data->GetBulletCount();
    game->UseCannonOpenFire({1.0f, 1.2f, 10.0f});
    EXPECT_EQ(data->GetBulletCount(), after);
}

TEST_F(GameMgrTest, TheSkillChargeStopsAtSkillCdTime) {
    StartRun();
    DataMgr* data = DataMgr::GetInstance();
    data->AlterUserLastReleaseSkillThrowBulletCount(9);  // skill_cd_time is 10
    for (int i = 0; i < 3; ++i) {
        game->UseCannonOpenFire({0.0f, 1.2f, 10.0f});
        // Frees the turret without waiting for its turn to end. Otherwise the second and third
        // shots would be dropped and the limit never tried: the first brings the charge from 9 to
        // 10, the others must leave it there.
        game->UseCannon->SetIsGuning(false);
    }
    EXPECT_EQ(data->GetLastReleaseSkillThrowBulletCount(), 10);
}

// ---- fever threshold ----

TEST_F(GameMgrTest, FullExperienceStartsFeverAtOnceWithoutPopUpsAndAfterTheLastOneCloses) {
    StartRun();
    int fevers = 0;
    MessageCenterLogic::GetInstance()->Register(
        CC::StartFeverMode,
        MessageAction(this, "CountFever", [&fevers](const MessageData*) { ++fevers; }));
    // Sets what the manager is told about open pop-ups, so no form has to be shown.
    std::optional<bool>& popUpOpen = forms.popUpOpen;
    popUpOpen = false;
    DataMgr* data = DataMgr::GetInstance();

    data->AlterUserEXPValue(20.0f);  // fever_exp
    // Checked without a tick: with no pop-up open, the message goes out inside the call that adds
    // the experience.
    EXPECT_EQ(fevers, 1);
    EXPECT_FALSE(game->WaitDoFever);

    // Ends the first fever by hand, so that the second filling can ask for a new one.
    game->IsStartFever = false;
    popUpOpen = true;
    data->AlterUserEXPValue(20.0f);
    EXPECT_EQ(fevers, 1);
    EXPECT_TRUE(game->WaitDoFever);
    for (int i = 0; i < 12; ++i) scene->Tick(1.0f / 60.0f);
    EXPECT_EQ(fevers, 1) << "fever waits while a pop-up is open";
    popUpOpen = false;
    // The waiting fever is noticed in a later frame, not when the pop-up closes, so a few frames
    // are allowed for it.
    for (int i = 0; i < 3; ++i) scene->Tick(1.0f / 60.0f);
    EXPECT_EQ(fevers, 2);
    EXPECT_FALSE(game->WaitDoFever);
    // More frames show that the wait is over for good and the fever is not started again.
    for (int i = 0; i < 12; ++i) scene->Tick(1.0f / 60.0f);
    EXPECT_EQ(fevers, 2);
}

// ---- a random reward held back by a fever ----

struct HeldBackCase {
    const char* name;
    const char* option;
    // The number the pop-up's message carries: 0 for a turntable spin, 1 for a scratch card.
    int rand;
    bool feverCollectsCoins;
    // Zero where a settlement form follows the fever, because the pop-up then goes on waiting.
    int popUpsAtFeverEnd;
};

/// With the real forms: the HUD runs the fever.
class HeldBackRandomRewardTest : public coretest::GameFixture,
                                 public ::testing::WithParamInterface<HeldBackCase> {
  protected:
    HeldBackRandomRewardTest() : GameFixture(7, /*realForms=*/true) {}
};

TEST_P(HeldBackRandomRewardTest, ThePopUpHeldBackByAFeverOpensWhenNoSettlementFollows) {
    const HeldBackCase& c = GetParam();
    auto config = coretest::FixtureConfig();
    // Leaves a single option in the weights, so the random choice is certain. It must be done
    // before StartRun() installs the document.
    config["init"]["reward_weight"] = {{c.option, "1"}};
    StartRun(config);
    std::vector<int> opened;
    MessageCenterLogic::GetInstance()->Register(
        CC::OpenRandRewardObPanel, MessageAction(this, "Opened", [&opened](const MessageData* d) {
            // A message without data is noted as -1, which matches neither reward.
            opened.push_back(d ? d->valueInt : -1);
        }));
    game->StartPlay();
    DataMgr* data = DataMgr::GetInstance();
    // Read before the reward is created, because the credit is given at once.
    const int spins = data->GetTurnTableCount();
    const int cards = data->GetGuaGuaCount();

    game->CreateRandomReward();                                   // credited now, pop-up 0.5 s on
    MessageCenterLogic::GetInstance()->Send(CC::StartFeverMode);  // fever starts meanwhile
    ASSERT_TRUE(game->IsStartFever);
    // Sets the collected coins directly. An amount above zero is what makes the settlement form
    // appear at the end.
    if (c.feverCollectsCoins) game->FeverCollectCoinValue = 25;
    // Runs past the pop-up's 0.5 s delay but stays well inside the fever, so the pop-up comes due
    // and has to be held back.
    scene->RunFor(1.0f, 1.0f / 60.0f);
    EXPECT_TRUE(game->IsOpenRandomRewardPanelAfterFever);
    EXPECT_EQ(FormRequests("GetRandRewardObPanel"), 0);

    // Together with the second already run this makes 11.5 s, beyond the end of the fever.
    scene->RunFor(10.5f, 1.0f / 20.0f);  // fever_time is 10
    ASSERT_FALSE(game->IsStartFever);
    EXPECT_EQ(FormRequests("GetRandRewardObPanel"), c.popUpsAtFeverEnd);
    EXPECT_EQ(FormRequests("FeverSettlementPanel"), c.feverCollectsCoins ? 1 : 0);
    if (c.popUpsAtFeverEnd == 1) {
        EXPECT_EQ(opened, std::vector<int>{c.rand});
    }
    // The flag is cleared once the pop-up has opened. Where a settlement follows it stays set, and
    // the pop-up is still owed.
    EXPECT_EQ(game->IsOpenRandomRewardPanelAfterFever, c.feverCollectsCoins);
    // Credited once, before the fever; the pop-up only tells the player.
    EXPECT_EQ(data->GetTurnTableCount(), spins + (c.rand == 0 ? 1 : 0));
    EXPECT_EQ(data->GetGuaGuaCount(), cards + (c.rand == 1 ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Fevers, HeldBackRandomRewardTest,
    ::testing::Values(HeldBackCase{"SpinAfterAnEmptyFever", "slot", 0, false, 1},
                      HeldBackCase{"CardAfterAnEmptyFever", "scratch", 1, false, 1},
                      HeldBackCase{"SpinWaitsForTheSettlement", "slot", 0, true, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- pop-ups ----

TEST_F(GameMgrTest, BlockingPopUpsStopShootingUntilTheLastIsRemoved) {
    StartRun();  // the loading screen, a blocking pop-up itself, has gone
    engine::GameObject* a = scene->CreateObject("PopUpA");
    engine::GameObject* b = scene->CreateObject("PopUpB");
    auto* formA = a->AddComponent<FakeForm>();
    auto* formB = b->AddComponent<FakeForm>();
    TouchMgr* touch = TouchMgr::GetInstance();
    game->AddUiToList(formA);
    // Adding a form twice keeps one entry, so a single removal is enough to release it.
    game->AddUiToList(formA);
    game->AddUiToList(formB);
    EXPECT_EQ(game->PopUIiList.size(), 2u);
    EXPECT_FALSE(touch->CanTouch);
    game->RemoveUiFromList(formA);
    // PopUpB is still listed, and one remaining form is enough to block touches.
    EXPECT_FALSE(touch->CanTouch);
    game->RemoveUiFromList(formB);
    EXPECT_TRUE(touch->CanTouch);
}

class GameMgrEventsTest : public coretest::GameFixture {
  protected:
    // Forms are only recorded here, while the event log goes to the recorder so that its entries
    // can be counted.
    GameMgrEventsTest() : GameFixture(7, false, true) {}
};

TEST_F(GameMgrEventsTest, ARewardLevelPassedByItsChestOpensTheRewardBoxHalfASecondLater) {
    StartRun();
    game->StartPlay();
    game->LoadCurrentGameLevel(true);
    ASSERT_TRUE(game->IsRewardLevel);
    scene->Tick(1.0f / 60.0f);
    auto* level = dynamic_cast<RewardLevel2*>(game->CurrentLevel.get());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->MiddlePoint->childCount(), 1);
    // Removing the only child of MiddlePoint stands for the chest being broken; the level takes it
    // as its end.
    scene->Destroy(level->MiddlePoint->child(0));
    // Three frames are about 0.05 s: enough for the level to report its end, too short for the
    // delayed reward box. The 0.6 s run below then passes the half second.
    for (int i = 0; i < 3; ++i) scene->Tick(1.0f / 60.0f);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_EQ(events.Count("1006:box"), 1);
    EXPECT_EQ(FormRequests("RewardBoxPanel"), 0);
    scene->RunFor(0.6f, 1.0f / 60.0f);
    EXPECT_EQ(FormRequests("RewardBoxPanel"), 1);
    // The emptied level goes on running during the wait and must not report its end a second time.
    EXPECT_EQ(gameOvers, 1);
}

// ---- missing templates ----

class MissingTemplateTest : public testsupport::PrefsFixture {
  protected:
    MissingTemplateTest() {
        // Resources with the three normal levels only: no reward level, no cannon.
        const std::filesystem::path src = TUMBLE_SOURCE_DIR "/assets/Resources/ObstacleLevel";
        std::filesystem::create_directories(dir.path() / "res/ObstacleLevel");
        for (const char* f : {"Level1.json", "Level2.json", "Level3.json"})
            std::filesystem::copy_file(src / f, dir.path() / "res/ObstacleLevel" / f);
        // The old scene has to go first: the assignment alone would build the new one while the
        // old still exists.
        scene.reset();
        scene = std::make_unique<engine::Scene>((dir.path() / "res").string());
        // The composition root is not run here, so the component types, the physics and the level
        // mount are set up by hand before the manager is made.
        RegisterGameComponents(scene->resources().registry());
        scene->AddSystem<engine::PhysicsWorld>();
        scene->CreateObject(GameMgr::kLevelMountName);
        game = GameMgr::GetInstance();
    }
    GameMgr* game = nullptr;
};

TEST_F(MissingTemplateTest, AMissingRewardLevelTemplateKeepsTheOldLevelAfterSettingTheFlags) {
    int rewardBulletEvents = 0;
    MessageCenterLogic::GetInstance()->Register(
        CC::RewerdBulletCountChange,
        MessageAction(this, "Count", [&](const MessageData*) { ++rewardBulletEvents; }));
    game->LoadCurrentGameLevel(false);
    LevelBase* first = game->CurrentLevel.get();
    ASSERT_NE(first, nullptr);
    scene->Tick(1.0f / 60.0f);

    game->LoadCurrentGameLevel(true);
    // Gives a removal of the old level time to take effect, so that the checks below would notice
    // it.
    scene->Tick(1.0f / 60.0f);
    EXPECT_EQ(game->CurrentLevel.get(), first);
    EXPECT_EQ(game->ObstacleLevelTrans->childCount(), 1);
    // The flag and the message come before the template is loaded and are not undone when that
    // fails: the manager says reward level while a normal one is still in place.
    EXPECT_TRUE(game->IsRewardLevel);
    EXPECT_EQ(rewardBulletEvents, 1);
}

TEST_F(MissingTemplateTest, AMissingCannonTemplateLeavesNoCannonAndNothingBreaks) {
    // The mount exists, so the template is the only thing lacking.
    scene->CreateObject(GameMgr::kCannonMountName);
    game->SetUseCannon();
    EXPECT_EQ(game->UseCannon.get(), nullptr);
    testsupport::LogCapture log;
    // Without a cannon the shot ends in a warning, and UseCannon is not touched.
    game->UseCannonOpenFire({0, 1, 10});
    EXPECT_NE(log.Text().find("[warning] GameMgr.UseCannonOpenFire: no cannon"), std::string::npos)
        << log.Text();
}

}  // namespace
