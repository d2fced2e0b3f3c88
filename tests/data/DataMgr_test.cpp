/*
 * Exercises the player profile from its first load to the save on going to the background, against
 * a preference store that can be closed and reopened. Make builds the composed game with FakeFlow
 * at five of its seams and records a set of bus events. Start also loads the profile and then
 * clears those events, so a test sees only what it causes. The tests change values through DataMgr
 * and compare the getters, the stored keys and the events. Keys written before Start play the part
 * of an earlier run, and ReopenStore with NewScene acts as a restart.
 */
#include "data/DataMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/ConstantConfiguration.h"
#include "core/GameBootstrap.h"
#include "core/GameSeams.h"
#include "core/MessageCenterLogic.h"
#include "data/FakeProfileConfig.h"
#include "data/SaveDataManger.h"
#include "engine/text/DateTime.h"
#include "minigames/UIMyPrize.h"
#include "support/FaultyVfs.h"
#include "support/LogCapture.h"
#include "support/PrefsFixture.h"
#include "support/SilentAndroidHost.h"

using CC = ConstantConfiguration;
using engine::BigInteger;
using engine::PlayerPrefs;

namespace {

bool Logged(const testsupport::LogCapture& log, const std::string& text) {
    return log.Text().find(text) != std::string::npos;
}

/// What the profile asks of the game flow, the forms and the reporter, recorded; the pop-up
/// check and the reward-level state answer the test's flags.
class FakeFlow : public ProfileGameFlow,
                 public GameFlowState,
                 public FormService,
                 public ProfileReporter,
                 public GameEffects {
  public:
    void GameMgrStart() override {
        ++gameMgrStarts;
        DataMgr* mgr = DataMgr::PeekInstance();
        // The state is taken at the moment of the call, because a check made afterwards could not
        // tell whether the profile or the game flow came first. With no manager at all it records
        // false.
        profileLoadedAtGameStart = mgr && mgr->HasProfile();
    }
    void SetUseCannon() override {
        ++cannonReloads;
        // The hook runs inside the call, so a test can inspect the store at the instant the cannon
        // is reloaded.
        if (onSetUseCannon) onSetUseCannon();
    }
    void SetWaitDoFever() override { ++waits; }
    // Even with no widget from here the profile ends up with eight prize entries, as the
    // first-start test checks.
    UIMyPrize* GetUIMyPrize() override { return nullptr; }
    bool InPlay() const override { return true; }
    bool InFever() const override { return false; }
    bool InRewardLevel() const override { return rewardLevel; }
    engine::Component* ShowUIForms(const std::string&) override { return nullptr; }
    void CloseUIForms(const std::string&) override {}
    bool IsAnyPopUpFormOpen() const override { return popUpOpen; }
    void ReportBackgroundCounters() override { ++reports; }
    void TipEffect(const std::string& des) override { tips.push_back(des); }
    void RandomRewardIconFly(int) override {}

    int gameMgrStarts = 0;
    bool profileLoadedAtGameStart = false;
    int cannonReloads = 0;
    std::function<void()> onSetUseCannon;
    int waits = 0;
    bool rewardLevel = false;
    bool popUpOpen = false;
    int reports = 0;
    std::vector<std::string> tips;
};

class DataMgrTest : public testsupport::PrefsFixture {
  protected:
    DataMgrTest() : PrefsFixture(TUMBLE_SOURCE_DIR "/assets/Resources") {}

    /// The game built in the current scene by its composition root, its profile on the fake
    /// configuration and the game flow, forms and reporter around it replaced by the fake
    /// flow; its DataMgr, listened to. Nothing is downloaded (the host never answers).
    DataMgr* Make() {
        GameSceneOptions options;
        options.seed = 7;
        // The seams are exchanged while the scene is being built and before DataMgrStart is
        // called, so the load already talks to the fakes and reads the fake configuration.
        options.replaceSeams = [this](GameSeams& seams) {
            // FakeFlow has five interfaces as bases; each cast picks the one its seam is to hold.
            seams.profileFlow.Use(static_cast<ProfileGameFlow*>(&flow));
            seams.flowState.Use(static_cast<GameFlowState*>(&flow));
            seams.forms.Use(static_cast<FormService*>(&flow));
            seams.profileReporter.Use(static_cast<ProfileReporter*>(&flow));
            seams.effects.Use(static_cast<GameEffects*>(&flow));
            DataMgr::GetInstance()->SetProfileConfig(&config);
        };
        BuildGameScene(*scene, std::move(options));
        DataMgr* mgr = DataMgr::GetInstance();
        for (const char* e :
             {CC::AutoBulletValueShow, CC::BulletCountChange, CC::CoinValueChange,
              CC::MoneyValueChange, CC::ExpValueChange, CC::StartFeverMode, CC::GuaGuaCountChange,
              CC::TurnTableCountChange, CC::LastReleaseSkillThrowBulletCountChange,
              CC::ChangeExchangeMoneyCount, CC::ChangeExchagneFragmentCount}) {
            // Each listener owns a copy of its name, since the loop variable is gone when the
            // event arrives. The name also serves as the action's identity next to `this`.
            std::string name = e;
            MessageCenterLogic::GetInstance()->Register(
                name, MessageAction(this, name, [this, name](const MessageData* d) {
                    // An event with a payload is logged with its bool, as in
                    // "AutoBulletValueShow:true", and one without a payload as the bare name.
                    events.push_back(d ? name + ":" + (d->valueBool ? "true" : "false") : name);
                }));
        }
        return mgr;
    }
    DataMgr* Start() {
        DataMgr* mgr = Make();
        mgr->DataMgrStart();
        // Whatever the load announced is dropped here, so the lists compared later begin with the
        // test's own first change.
        events.clear();
        return mgr;
    }
    // Reads the counts from the store and not from the manager, so a change that was made but not
    // saved shows up as a difference.
    static std::vector<float> StoredCounts() {
        return SaveDataManger::GetFloatArray(CC::FloatFragmentLocalData);
    }

    /// The scene goes first: its seams point at `flow`.
    ~DataMgrTest() override { scene.reset(); }

    testsupport::SilentHostScope host;
    FakeProfileConfig config;
    FakeFlow flow;
    std::vector<std::string> events;
    // These are aliases and not copies: they read the fields that the fake flow updates during the
    // load.
    int& gameMgrStarts = flow.gameMgrStarts;
    bool& profileLoadedAtGameStart = flow.profileLoadedAtGameStart;
};

TEST_F(DataMgrTest, AFirstStartOnAnEmptyStoreGivesTheNewPlayerStock) {
    DataMgr* mgr = Make();
    EXPECT_EQ(mgr->GetCoinValue(), 0);  // no profile yet: 0, not a failure
    mgr->DataMgrStart();

    EXPECT_EQ(mgr->GetCoinValue(), 0);
    EXPECT_EQ(mgr->GetMoneyValue(), 0.0f);
    EXPECT_EQ(mgr->GetBulletCount(), 50);
    EXPECT_EQ(mgr->GetGuaGuaCount(), 1);
    EXPECT_EQ(mgr->GetTurnTableCount(), 1);
    EXPECT_EQ(mgr->GetLastReleaseSkillThrowBulletCount(), 6);  // skill_cd_time: ready
    EXPECT_EQ(mgr->GetClickExchangeMoneyCount(), 0);
    EXPECT_EQ(StoredCounts(), std::vector<float>(8, 0.0f));
    // The array's length has a key of its own, the array's name with "FloatArray" added. Later
    // tests damage or delete this key.
    EXPECT_EQ(PlayerPrefs::GetInt("FloatFragmentLocalDataFloatArray"), 8);

    const auto prizes = mgr->GetFragmentPrize();
    ASSERT_EQ(prizes.size(), 8u);
    for (int slot = 0; slot < 8; ++slot) {
        ASSERT_TRUE(prizes[slot]);
        EXPECT_EQ(prizes[slot]->FragmentType, FragmentRewardOfSlot(slot));
        EXPECT_EQ(prizes[slot]->CurrentFragmentMax, 20);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(CC::IsOldPlayer), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::UpdateDataType), 1);  // counts already in float form
    EXPECT_EQ(mgr->GetOldPlayerTag(), 0);  // the tag read at load stays for the run
    EXPECT_EQ(gameMgrStarts, 1);
    EXPECT_TRUE(profileLoadedAtGameStart);
}

TEST_F(DataMgrTest, AnOldPlayerWithEmptyStocksKeepsThem) {
    // This flag separates a stock that ran out from one never handed out. With it set, missing
    // keys read as 0 instead of the new player's 50 bullets, one card and one spin.
    PlayerPrefs::SetInt(CC::IsOldPlayer, 1);
    PlayerPrefs::SetInt(CC::LocalClickExchangeMoneyCount, 9);  // above store_dollar_limit
    DataMgr* mgr = Start();
    EXPECT_EQ(mgr->GetOldPlayerTag(), 1);
    EXPECT_EQ(mgr->GetBulletCount(), 0);
    EXPECT_EQ(mgr->GetGuaGuaCount(), 0);
    EXPECT_EQ(mgr->GetTurnTableCount(), 0);
    EXPECT_EQ(mgr->GetLastReleaseSkillThrowBulletCount(), 0);
    // The stored 9 is cut to the limit of 2 by the load itself, before any change is made.
    EXPECT_EQ(mgr->GetClickExchangeMoneyCount(), 2);
}

TEST_F(DataMgrTest, AlterUserBulletCountClampsAndAnnouncesTheRefillStateFirst) {
    struct Case {
        int start, delta, result;
        const char* autoShow;
    };
    // The flag is true while the result is below 50. 45 + 10 is cut to 50 and gives false; 3 - 5
    // is held at 0 and gives true. A delta of 0 still sends both events.
    const Case cases[] = {{45, 10, 50, "AutoBulletValueShow:false"},
                          {30, 10, 40, "AutoBulletValueShow:true"},
                          {3, -5, 0, "AutoBulletValueShow:true"},
                          {50, 0, 50, "AutoBulletValueShow:false"}};
    DataMgr* mgr = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // The count is moved to the case's start by its difference from the current one, and the
        // events of that step are then cleared.
        mgr->AlterUserBulletCount(c.start - mgr->GetBulletCount());
        events.clear();
        mgr->AlterUserBulletCount(c.delta);
        EXPECT_EQ(mgr->GetBulletCount(), c.result);
        EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalBulletCount), c.result);
        EXPECT_EQ(events, (std::vector<std::string>{c.autoShow, "BulletCountChange"}));
    }
}

TEST_F(DataMgrTest, MoneyKeepsSevenDigitsAndNeverGoesNegative) {
    struct Case {
        float start, delta, stored;
    };
    // 1.1f + 2.2f comes out as about 3.3000002 and is stored as 3.3 after rounding to seven
    // digits. 3.2 - 5 would be negative and is stored as 0.
    const Case cases[] = {{0.2f, 0.1f, 0.3f}, {1.1f, 2.2f, 3.3f}, {3.2f, -5.0f, 0.0f}};
    ASSERT_NE(1.1f + 2.2f, 3.3f);  // the float sum carries a residue the rounding removes
    DataMgr* mgr = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        mgr->AlterUserMoneyValue(-mgr->GetMoneyValue());
        mgr->AlterUserMoneyValue(c.start);
        mgr->AlterUserMoneyValue(c.delta);
        // The comparison is exact on purpose: EXPECT_FLOAT_EQ allows a few units in the last place
        // and would accept the residue this test is about.
        EXPECT_EQ(mgr->GetMoneyValue(), c.stored);
        EXPECT_EQ(PlayerPrefs::GetFloat(CC::LocalMoneyValue), c.stored);
    }
}

TEST_F(DataMgrTest, CurrencyEventsArriveBeforeTheSave) {
    DataMgr* mgr = Start();
    std::string coinSeen;
    // Starting at -1 distinguishes a listener that never ran from one that ran and found 0 in the
    // store.
    float moneySeen = -1.0f;
    auto* bus = MessageCenterLogic::GetInstance();
    // The listener reads the store from inside the event, so it sees the contents from before the
    // change. The new amount is there only once the call has returned.
    bus->Register(CC::CoinValueChange, MessageAction(this, "coin", [&](const MessageData*) {
                      coinSeen = PlayerPrefs::GetString(CC::LocalCoinValue);
                  }));
    bus->Register(CC::MoneyValueChange, MessageAction(this, "money", [&](const MessageData*) {
                      moneySeen = PlayerPrefs::GetFloat(CC::LocalMoneyValue);
                  }));
    // Thirty digits do not fit a 64-bit integer, so this also checks that coins are kept as
    // decimal text without loss.
    mgr->AlterUserCoinValue(BigInteger::Parse("123456789012345678901234567890"));
    mgr->AlterUserMoneyValue(1.5f);
    EXPECT_EQ(coinSeen, "");
    EXPECT_EQ(moneySeen, 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalCoinValue), "123456789012345678901234567890");
    // The amount taken is larger than the balance, so the result stops at 0 and does not go
    // negative.
    mgr->AlterUserCoinValue(BigInteger::Parse("-999999999999999999999999999999"));
    EXPECT_EQ(mgr->GetCoinValue(), 0);
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalCoinValue), "0");
}

TEST_F(DataMgrTest, AFullExperienceBarStartsFeverOrWaitsForThePopUps) {
    DataMgr* mgr = Start();
    bool& popUpOpen = flow.popUpOpen;
    int& waits = flow.waits;
    float seenAtExpChange = -1.0f;
    // The key already has the fixture's recorder; this second listener notes the bar's value
    // during the event, before it is emptied.
    MessageCenterLogic::GetInstance()->Register(CC::ExpValueChange,
                                                MessageAction(this, "exp", [&](const MessageData*) {
                                                    seenAtExpChange = mgr->GetExpValue();
                                                }));

    mgr->AlterUserEXPValue(4.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"ExpValueChange"}));
    EXPECT_EQ(PlayerPrefs::GetFloat(CC::LocalEXPValue), 4.0f);

    events.clear();
    // 4 + 100 is cut to 10. Listeners see the full bar at 10, StartFeverMode follows, and only
    // then do the getter and the store read 0.
    mgr->AlterUserEXPValue(100.0f);  // clamped to fever_exp = 10
    EXPECT_EQ(seenAtExpChange, 10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"ExpValueChange", "StartFeverMode"}));
    EXPECT_EQ(mgr->GetExpValue(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat(CC::LocalEXPValue), 0.0f);

    events.clear();
    // With a pop-up open, a full bar sends no StartFeverMode. SetWaitDoFever is called once
    // instead, and the bar is emptied all the same.
    popUpOpen = true;
    mgr->AlterUserEXPValue(10.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"ExpValueChange"}));
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(mgr->GetExpValue(), 0.0f);

    mgr->AlterUserEXPValue(-3.0f);
    EXPECT_EQ(mgr->GetExpValue(), 0.0f);
}

TEST_F(DataMgrTest, StocksAndShopCountersStayWithinTheirLimits) {
    DataMgr* mgr = Start();
    // The new player already holds one card, so 1 + 5 = 6 is cut to 3. Later 3 - 7 stops at 0.
    mgr->SetGuaGuaCount(+5);  // scratch_limit 3
    EXPECT_EQ(mgr->GetGuaGuaCount(), 3);
    mgr->SetGuaGuaCount(+1);
    EXPECT_EQ(mgr->GetGuaGuaCount(), 3);
    mgr->SetGuaGuaCount(-7);
    EXPECT_EQ(mgr->GetGuaGuaCount(), 0);
    mgr->SetGuaGuaCount(-1);
    EXPECT_EQ(mgr->GetGuaGuaCount(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalGuaGuaCount), 0);

    mgr->SetTurnTableCount(+9);  // slot_limit 4
    EXPECT_EQ(mgr->GetTurnTableCount(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalTurnTableCount), 4);

    mgr->AlterClickExchangeMoneyCount(3);  // store_dollar_limit 2
    mgr->AlterClickExchangeFragmentCount(1);
    EXPECT_EQ(mgr->GetClickExchangeMoneyCount(), 2);
    EXPECT_EQ(mgr->GetClickExchangeFragmentCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalClickExchangeMoneyCount), 2);
    // Calls that leave the count as it was, such as 3 + 1 and 0 - 1, still announce it, so four
    // card calls give four events.
    EXPECT_EQ(events, (std::vector<std::string>{"GuaGuaCountChange", "GuaGuaCountChange",
                                                "GuaGuaCountChange", "GuaGuaCountChange",
                                                "TurnTableCountChange", "ChangeExchangeMoneyCount",
                                                "ChangeExchagneFragmentCount"}));
}

TEST_F(DataMgrTest, StoredCountersAtTheEndOfTheIntRangeHoldThereInsteadOfWrappingAround) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* key;
        std::function<void(DataMgr*)> add;  // adds one
        std::function<int(DataMgr*)> get;
        int expected;
    };
    // Adding one to the largest int would be signed overflow, which is undefined in C++. The
    // grades have to stay at that value, while the two stocks come down to their configured
    // limits.
    const Case cases[] = {
        {CC::LocalCannonGrade, [](DataMgr* m) { m->AlterUserCannonGrade(1); },
         [](DataMgr* m) { return m->GetCannonGrade(); }, kMax},
        {CC::LocalBulletGrade, [](DataMgr* m) { m->AlterUserBulletGrade(1); },
         [](DataMgr* m) { return m->GetBulletGrade(); }, kMax},
        {CC::LocalGuaGuaCount, [](DataMgr* m) { m->SetGuaGuaCount(1); },
         [](DataMgr* m) { return m->GetGuaGuaCount(); }, 3},  // scratch_limit
        {CC::LocalTurnTableCount, [](DataMgr* m) { m->SetTurnTableCount(1); },
         [](DataMgr* m) { return m->GetTurnTableCount(); }, 4},  // slot_limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        NewScene();
        PlayerPrefs::SetInt(CC::IsOldPlayer, 1);
        // The extreme value is stored before Start, so it reaches the manager through the load as
        // a real save would.
        PlayerPrefs::SetInt(c.key, kMax);
        DataMgr* mgr = Start();
        c.add(mgr);
        EXPECT_EQ(c.get(mgr), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.expected);
    }
    DataMgr* mgr = DataMgr::GetInstance();
    mgr->AlterClickExchangeFragmentCount(kMax);
    // The first call already brings the counter to 5, so this one would compute 5 + kMax, beyond
    // the int range, if the sum were not guarded.
    mgr->AlterClickExchangeFragmentCount(kMax);
    EXPECT_EQ(mgr->GetClickExchangeFragmentCount(), 5);  // store_fragment_limit
}

TEST_F(DataMgrTest, GradesSkillChargeAndTheHooksThatGoWithThem) {
    DataMgr* mgr = Start();
    int& cannonReloads = flow.cannonReloads;
    bool& rewardLevel = flow.rewardLevel;
    // The hook checks that the new grade is already stored when the cannon reloads. This is the
    // reverse of the currencies, which are announced before they are saved.
    flow.onSetUseCannon = [&] {
        EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalCannonGrade), mgr->GetCannonGrade());
    };

    mgr->AlterUserCannonGrade(0);  // below 2 becomes 1
    EXPECT_EQ(mgr->GetCannonGrade(), 1);
    // The grade is a running sum: 1 + 2 = 3. Both cannon calls reload the cannon, including the
    // one with a delta of 0.
    mgr->AlterUserCannonGrade(2);
    EXPECT_EQ(mgr->GetCannonGrade(), 3);
    EXPECT_EQ(cannonReloads, 2);
    mgr->AlterUserBulletGrade(-4);
    EXPECT_EQ(mgr->GetBulletGrade(), 1);

    mgr->AlterUserLastReleaseSkillThrowBulletCount(2);  // sets, not adds
    EXPECT_EQ(mgr->GetLastReleaseSkillThrowBulletCount(), 2);
    // During a reward level the charge is frozen: the 5 is neither taken over nor stored nor
    // announced, so the list below holds one event only.
    rewardLevel = true;
    mgr->AlterUserLastReleaseSkillThrowBulletCount(5);
    EXPECT_EQ(mgr->GetLastReleaseSkillThrowBulletCount(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalLastReleaseSkillThrowBulletCount), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"LastReleaseSkillThrowBulletCountChange"}));
}

TEST_F(DataMgrTest, WholeNumberFragmentCountsMigrateOnceAndSurviveTheNextStart) {
    PlayerPrefs::SetInt(CC::IsOldPlayer, 1);
    // Only the whole-number array exists and UpdateDataType is not set, which is the state that
    // makes the load convert the counts.
    SaveDataManger::SetIntArray(CC::FragmentLocalData, {3, 5, 0, 0, 0, 0, 0, 0});
    auto counts = [](DataMgr* mgr) {
        std::vector<float> out;
        for (const auto& p : mgr->GetFragmentPrize()) out.push_back(p->CurrentFragmentCount);
        return out;
    };
    const std::vector<float> migrated{3.0f, 5.0f, 0, 0, 0, 0, 0, 0};

    EXPECT_EQ(counts(Start()), migrated);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::UpdateDataType), 1);
    EXPECT_EQ(StoredCounts(), migrated);

    // The old form is never read again, even if it changes.
    SaveDataManger::SetIntArray(CC::FragmentLocalData, {9, 9, 9, 9, 9, 9, 9, 9});
    ReopenStore();
    NewScene();
    EXPECT_EQ(counts(Start()), migrated);
}

TEST_F(DataMgrTest, AStoredCountArrayOfAnotherLengthResetsEveryCount) {
    PlayerPrefs::SetInt(CC::IsOldPlayer, 1);
    PlayerPrefs::SetInt(CC::UpdateDataType, 1);
    // Three stored counts do not match eight prizes. They are not padded: the first three are
    // reset along with the rest. UpdateDataType is set above so that no conversion takes part.
    SaveDataManger::SetFloatArray(CC::FloatFragmentLocalData, {1.5f, 2.0f, 4.0f});
    DataMgr* mgr = Start();
    ASSERT_EQ(mgr->GetFragmentPrize().size(), 8u);
    EXPECT_EQ(StoredCounts(), std::vector<float>(8, 0.0f));
}

TEST_F(DataMgrTest, AHugeStoredCountLengthReadsAsDamagedAndTheLoadGoesOn) {
    PlayerPrefs::SetInt(CC::IsOldPlayer, 1);
    PlayerPrefs::SetInt(CC::UpdateDataType, 1);
    SaveDataManger::SetFloatArray(CC::FloatFragmentLocalData, std::vector<float>(8, 2.0f));
    // Only the length is damaged; the eight counts written above are intact. Taking this length at
    // its word would mean room for over two billion floats.
    PlayerPrefs::SetInt("FloatFragmentLocalDataFloatArray", INT32_MAX);
    testsupport::LogCapture log;
    DataMgr* mgr = Start();
    ASSERT_TRUE(mgr->HasProfile());
    EXPECT_EQ(gameMgrStarts, 1);
    EXPECT_TRUE(Logged(log, "FloatFragmentLocalDataFloatArray"));
    EXPECT_EQ(StoredCounts(), std::vector<float>(8, 0.0f));  // counts back to their default
}

TEST_F(DataMgrTest, SetSingleFragmentPrizeChangesOnlyThatEntryAndSavesAllCounts) {
    // A target of 4 for this prize lets the 10 below show the cut, while the other prizes keep
    // theirs.
    config.fragmentMaxOf[FragmentReward::IPad] = 4;
    DataMgr* mgr = Start();
    UIMyPrize* ipad = mgr->GetFragmentPrize()[1].get();
    mgr->SetSingleFragmentPrize(ipad, 1.5f);
    EXPECT_EQ(StoredCounts(), (std::vector<float>{0, 1.5f, 0, 0, 0, 0, 0, 0}));
    mgr->SetSingleFragmentPrize(ipad, 10.0f);  // clamped to its target
    EXPECT_EQ(ipad->CurrentFragmentCount, 4.0f);

    // A stranger entry changes nothing, yet the counts are written again.
    UIMyPrize* stranger = scene->CreateObject("x")->AddComponent<UIMyPrize>();
    // The stranger has the same prize type as a real entry, so the test shows that entries are
    // matched by object and not by type.
    stranger->InitUIMyPrize(FragmentReward::IPad, 0.0f);
    // With the length key gone the stored counts cannot be read back as eight values, so finding
    // them below proves that they were written again.
    PlayerPrefs::DeleteKey("FloatFragmentLocalDataFloatArray");
    mgr->SetSingleFragmentPrize(stranger, 1.0f);
    EXPECT_EQ(stranger->CurrentFragmentCount, 0.0f);
    EXPECT_EQ(StoredCounts(), (std::vector<float>{0, 4.0f, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DataMgrTest, ADamagedCoinTextReadsAsZeroWithALogLineNamingTheKey) {
    PlayerPrefs::SetInt(CC::IsOldPlayer, 1);
    // The text has to be a number as a whole: the leading 12 is not salvaged, and the coins read
    // as 0.
    PlayerPrefs::SetString(CC::LocalCoinValue, "12abc");
    PlayerPrefs::SetString(CC::LocalOpenFireCount, "x");
    PlayerPrefs::SetInt(CC::LocalBulletCount, 7);
    testsupport::LogCapture log;
    DataMgr* mgr = Start();
    EXPECT_EQ(mgr->GetCoinValue(), 0);
    EXPECT_EQ(mgr->OpenFireCount, 0);
    EXPECT_EQ(mgr->GetBulletCount(), 7);  // the rest of the profile still loads
    EXPECT_TRUE(Logged(log, "LocalCoinValue"));
    EXPECT_TRUE(Logged(log, "LocalOpenFireCount"));
    mgr->AlterUserCoinValue(5);
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalCoinValue), "5");
}

TEST_F(DataMgrTest, GoingToTheBackgroundWritesTheWholeProfileAndTheTimeStamps) {
    auto clock = std::make_unique<engine::FakeWallClock>();
    // The time is read before the clock is moved into the scene, because the local pointer is
    // empty afterwards.
    const auto now = static_cast<std::time_t>(clock->NowUnixSeconds());
    scene->setWallClock(std::move(clock));
    DataMgr* mgr = Start();
    int& reports = flow.reports;
    mgr->AlterUserCannonGrade(2);
    mgr->AlterUserBulletGrade(4);
    mgr->AlterUserCoinValue(77);
    mgr->AlterUserMoneyValue(2.5f);
    mgr->AlterUserBulletCount(-8);
    mgr->AlterUserEXPValue(3.0f);
    mgr->AlterUserLastRewardLevelCount(4);
    mgr->AlterUserLastReleaseSkillThrowBulletCount(1);
    const char* keys[] = {CC::LocalCannonGrade,
                          CC::LocalBulletGrade,
                          CC::LocalCoinValue,
                          CC::LocalMoneyValue,
                          CC::LocalBulletCount,
                          CC::LocalEXPValue,
                          CC::LocalLastRewardLevelCount,
                          CC::LocalLastReleaseSkillThrowBulletCount};
    // The changes above may have saved their keys already. Deleting the keys makes sure that what
    // is found below was written by the pause.
    for (const char* k : keys) PlayerPrefs::DeleteKey(k);

    mgr->OnApplicationPause(true);

    for (const char* k : keys) EXPECT_TRUE(PlayerPrefs::HasKey(k)) << k;
    EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalCannonGrade), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalBulletGrade), 4);
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalCoinValue), "77");
    EXPECT_EQ(PlayerPrefs::GetFloat(CC::LocalMoneyValue), 2.5f);
    // The new player's 50 bullets less 8.
    EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalBulletCount), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat(CC::LocalEXPValue), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalLastRewardLevelCount), 4);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::LocalLastReleaseSkillThrowBulletCount), 1);
    EXPECT_EQ(PlayerPrefs::GetString(CC::OpenAppTime), engine::FormatDateTime(now));
    EXPECT_EQ(PlayerPrefs::GetString(CC::LastOpenSpecialStoreTime), engine::FormatDateTime(now));
    EXPECT_EQ(reports, 1);
}

TEST_F(DataMgrTest, ASaveFileThatCannotBeOpenedIsToldOnceAndTriedAgainAtTheTripToTheBackground) {
    std::vector<std::string>& tips = flow.tips;
    {
        // The failing file system lives only in this block, and the scene is replaced before it
        // ends. The reopen after the block therefore works without it.
        testsupport::FaultyVfs vfs;
        vfs.FailOpens(SQLITE_IOERR);
        ReopenStore();
        ASSERT_TRUE(store->InMemory());
        DataMgr* mgr = Make();
        mgr->DataMgrStart();
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_NE(tips[0].find("cannot be saved"), std::string::npos) << tips[0];
        // This change is made while the store is only in memory; it is the value that must reach
        // the file later.
        mgr->AlterUserCoinValue(40);

        mgr->OnApplicationPause(true);  // the disk still fails: the run stays in memory
        EXPECT_TRUE(store->InMemory());
        mgr->OnApplicationPause(false);
        vfs.FailOpens(SQLITE_OK);
        // Each trip to the background tries the file again. The previous one still failed; this
        // one succeeds and moves the 40 coins from memory to disk.
        mgr->OnApplicationPause(true);  // the file opens now; it held nothing, so it takes the run
        EXPECT_FALSE(store->InMemory());
        EXPECT_FALSE(store->SyncPending()) << "the trip to the background syncs";
        scene->RunFor(11.0f, 0.5f);
        EXPECT_EQ(tips.size(), 1u) << "the player is told once";
        NewScene();
    }
    ReopenStore();
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalCoinValue), "40");
}

TEST_F(DataMgrTest, TheProfileSurvivesAReopenOfTheStore) {
    DataMgr* mgr = Start();
    const BigInteger coins = BigInteger::Parse("9876543210987654321098765432109876543210");
    mgr->AlterUserCoinValue(coins);
    mgr->AlterUserMoneyValue(12.345f);
    mgr->AlterUserBulletCount(-13);
    mgr->SetGuaGuaCount(+1);
    mgr->SetTurnTableCount(+2);
    mgr->AlterClickExchangeFragmentCount(3);
    mgr->SetSingleFragmentPrize(mgr->GetFragmentPrize()[7].get(), 2.5f);
    mgr->ChangeOpenFireCount(13);
    mgr->ChangeCoinObDropCount(2);

    // Shots and coin drops are not stored as they change, unlike the currencies. After 9.5 seconds
    // the key is still empty, and one more second passes the 10-second mark and saves 13.
    scene->RunFor(9.5f, 0.1f);  // the counters wait for the 10-second save
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalOpenFireCount), "");
    scene->RunFor(1.0f, 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalOpenFireCount), "13");
    mgr->OnApplicationPause(true);  // the app goes to the background and is closed there

    ReopenStore();
    NewScene();
    DataMgr* again = Start();
    EXPECT_EQ(again->GetOldPlayerTag(), 1);
    EXPECT_EQ(again->GetCoinValue(), coins);
    EXPECT_EQ(again->GetMoneyValue(), 12.345f);
    // The expected stocks follow from the new player's: 50 - 13 = 37 bullets, 1 + 1 = 2 cards and
    // 1 + 2 = 3 spins.
    EXPECT_EQ(again->GetBulletCount(), 37);
    EXPECT_EQ(again->GetGuaGuaCount(), 2);
    EXPECT_EQ(again->GetTurnTableCount(), 3);
    EXPECT_EQ(again->GetClickExchangeFragmentCount(), 3);
    EXPECT_EQ(again->GetLastReleaseSkillThrowBulletCount(), 6);
    EXPECT_EQ(again->GetFragmentPrize()[7]->CurrentFragmentCount, 2.5f);
    EXPECT_EQ(again->OpenFireCount, 13);
    EXPECT_EQ(again->CoinObDropCount, 2);
}

TEST_F(DataMgrTest, TheNewPlayersUnusedCardAndSpinAreStillThereAtTheSecondStart) {
    // The second start reads as an old player, for whom a missing key means 0. The first run
    // therefore has to store the card and the spin it handed out, even though neither was touched.
    Start()->OnApplicationPause(true);  // first start, nothing used, app sent away
    ReopenStore();
    NewScene();
    DataMgr* again = Start();
    EXPECT_EQ(again->GetOldPlayerTag(), 1);
    EXPECT_EQ(again->GetGuaGuaCount(), 1);
    EXPECT_EQ(again->GetTurnTableCount(), 1);
}

TEST_F(DataMgrTest, ChangesBeforeTheProfileExistsLeaveTheStoreAlone) {
    // Make without DataMgrStart leaves the manager with no profile.
    DataMgr* mgr = Make();
    mgr->AlterUserCoinValue(5);
    mgr->AlterUserBulletCount(3);
    mgr->SetGuaGuaCount(1);
    // A pause before the load must write nothing, not even the time stamp; a save at this point
    // would put empty values over those of an earlier run.
    mgr->OnApplicationPause(true);
    EXPECT_FALSE(PlayerPrefs::HasKey(CC::LocalCoinValue));
    EXPECT_FALSE(PlayerPrefs::HasKey(CC::LocalBulletCount));
    EXPECT_FALSE(PlayerPrefs::HasKey(CC::OpenAppTime));
    EXPECT_TRUE(events.empty());
}

}  // namespace
