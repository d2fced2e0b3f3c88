#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/GameSeams.h"
#include "engine/scene/Object.h"
#include "engine/scene/Singleton.h"
#include "engine/text/BigInteger.h"

class CannonBase;
class LevelBase;
class UIMyPrize;

/// The controller of a run of play: starts the run once the profile is read, owns the cannon
/// in use and the current level, pays for shots (a bullet and a skill charge) before handing
/// them to the cannon, ends a level and loads the next one (normal or reward), keeps the
/// totals of a fever run, opens the pop-ups owed after a random reward or a reward level, and
/// keeps the list of open pop-ups that blocks shooting. Its scene references are found by
/// name when it wakes (see the k...Name constants). It answers the profile's and the
/// playfield's seams (GameFlowState, ProfileGameFlow, PlayfieldGameFlow); what it asks of the
/// forms, the overlay and the event log goes through GameSeams.
class GameMgr : public engine::MonoSingleton<GameMgr>,
                public GameFlowState,
                public ProfileGameFlow,
                public PlayfieldGameFlow {
  public:
    static constexpr const char* kTypeName = "GameMgr";

    /// Scene objects found by name on creation.
    static constexpr const char* kCannonMountName = "CannonMount";
    static constexpr const char* kLevelMountName = "LevelMount";
    static constexpr const char* kSplitParentName = "SplitParent";
    static constexpr const char* kMapName = "Map";
    static constexpr const char* kPrizeParentName = "TempUIFragmentMyPrizeParent";
    static constexpr const char* kPrizeTemplate = "UIPrefabs/UIMyPrize";
    /// Highest normal level template number ("ObstacleLevel/Level" + 1..3).
    static constexpr int kNormalLevelCount = 3;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- Start of a run ----
    /// Start of a run, called once the profile is read: shows "MainPanel", builds the cannon,
    /// sets the background and hands fragment_countlist to the reward calculations.
    void GameMgrStart() override;
    /// The one start of play (the title's start button): posts 1002, starts play, closes
    /// "MainPanel", shows the overlay and then the HUD (kept in CurUIEffectPanel and
    /// CurGamePanel) and loads the first level, always a normal one.
    void StartPlay();
    /// (Re)creates the cannon from "Cannon/" + the grade's name; a missing template keeps the
    /// old cannon.
    void SetUseCannon() override;
    /// Background picture "Map/Map0" on the Map object, if both exist.
    void LoadSceneMap();

    // ---- Levels ----
    /// Loads the next level: the reward level when asked and neither fever nor a skill runs,
    /// else a random normal level 1..3. A missing template keeps the old level.
    void LoadCurrentGameLevel(bool isReward);
    /// Destroys the level and the loose splinters (at the end of the frame).
    void ClearSceneLevel();
    /// The level was cleared: returns the balls, clears the level and sends "GameOver".
    void CheckGameOver();
    /// The level-end step of the HUD's "GameOver" listener: counts the level (outside fever)
    /// in `passLevelCount` and loads the next one, a reward level every reward_level_limit.
    void OnGameOverChooseNextLevel(int& passLevelCount);
    /// Whether the level after `passLevelCount` passed levels is a reward level.
    bool IsRewardLevelDue(int passLevelCount) const;

    // ---- Shots ----
    /// A shot at a world point: refused while the turret turns; outside fever pays a bullet
    /// (none in a reward level; "GetBulletPanel" when there is none) and charges the skill.
    void UseCannonOpenFire(const glm::vec3& point) override;
    /// Reward-level bullets += value; at 0 the bullet offer opens 1 s later.
    void SetRewardLevelBulletChange(int value);

    // ---- Pop-ups and rewards ----
    /// Adds a shown pop-up that blocks shooting (once); shooting stops.
    void AddUiToList(engine::Component* ui);
    /// Removes it; shooting resumes once no such pop-up is left.
    void RemoveUiFromList(engine::Component* ui);
    /// A short tip through the overlay, if there is one.
    void ShowTip(const std::string& des);
    /// Rating prompt 0.2 s later, once per installation.
    void ShowEvaluatePanel();
    /// A prize widget cloned from UIFragmentMyPrize under TempUIFragmentMyPrizeParent; null
    /// without a template.
    UIMyPrize* GetUIMyPrize() override;
    /// A random-reward obstacle went: opens the random reward (nothing in fever).
    void CreateRandomReward() override;
    /// Draws and opens a random reward (turntable spin, scratch card or prize fragment).
    void OpenRadomRewardPanel();
    /// Shows the form `name` 0.3 s later.
    void DelayOpenRandomPanel(const std::string& name);
    /// Reward box 0.5 s later (a reward level was passed).
    void DelayShowRewardBoxPanel();

    // ---- Fever bookkeeping (called by the HUD) ----
    /// Fever starts: sets IsStartFever and empties the fever totals.
    void OnFeverStart();
    /// Fever ends: clears IsStartFever; true when a settlement is owed (something collected).
    /// With nothing collected no settlement follows, so a random-reward pop-up held back
    /// during the fever opens here.
    bool OnFeverEnd();
    /// The fever settlement pop-up was hidden: opens an owed random reward.
    void OnFeverSettlementHidden();
    /// The reward box was paid out: IsRewardLevel follows the level now loaded, the bullet
    /// count is announced and stored again.
    void OnRewardBoxPaidOut();

    // ---- Seams answered for the profile and the playfield ----
    bool InPlay() const override { return IsStartGame; }
    bool InFever() const override { return IsStartFever; }
    bool InRewardLevel() const override { return IsRewardLevel; }
    void SetWaitDoFever() override { WaitDoFever = true; }
    void AddFeverCollectCoin(const engine::BigInteger& v) override { FeverCollectCoinValue += v; }
    void AddFeverCollectMoney(float v) override { FeverCollectMoneyValue += v; }
    engine::GameObject* SplinterParent() override { return pa.get(); }
    void EndReleaseSkilling() override { ReleaseSkilling = false; }
    CannonBase* CurCannon() override;
    bool HasLevelLoaded() const override;

    /// Shows the form `name` through the form seam; the form, or null (stand-in or failure).
    engine::Component* ShowForm(const std::string& name);
    /// Closes the form `name` through the form manager.
    void CloseForm(const std::string& name);
    /// Posts an event-log id with its parameters through the reporter, if there is one.
    void PostEvent(const std::string& id, const std::vector<std::string>& params = {});

    // ---- Fields ----
    engine::Ref<engine::GameObject> CannonTrans;         ///< cannon mount
    engine::Ref<engine::GameObject> ObstacleLevelTrans;  ///< level mount
    engine::Ref<CannonBase> UseCannon;                   ///< the cannon in use
    bool IsStartGame = false;
    engine::Ref<engine::GameObject> CheckObstacleParent;  ///< first child of the level object
    engine::Ref<engine::GameObject> Map;                  ///< background display
    bool IsStartFever = false;
    bool IsCanReleaseSkill = false;
    bool ReleaseSkilling = false;
    std::vector<engine::Ref<engine::Component>> PopUIiList;  ///< blocking pop-ups shown
    engine::Ref<LevelBase> CurrentLevel;
    engine::Ref<engine::Component> CurGamePanel;      ///< the HUD, set when play starts
    engine::Ref<engine::Component> CurUIEffectPanel;  ///< the overlay, set when play starts
    bool IsRewardLevel = false;
    /// Whether the level loaded last is a reward level.
    bool CurrentLevelIsReward = false;
    int RewardLevelBulletCount = 1;
    engine::Ref<engine::GameObject> TouchPad;  ///< not read by the logic
    bool ShowRewardPanel = false;
    engine::Ref<engine::GameObject> pa;  ///< holder of splinter pieces ("SplitParent")
    engine::Ref<UIMyPrize> UIFragmentMyPrize;
    engine::Ref<engine::GameObject> TempUIFragmentMyPrizeParent;
    engine::Ref<engine::GameObject> ScrachPanlTrans;
    engine::BigInteger FeverCollectCoinValue = 0;
    float FeverCollectMoneyValue = 0.0f;
    bool IsOpenRandomRewardPanelAfterFever = false;
    int RandomRewardRandAfterFever = 0;  ///< the held-back pop-up's kind (0 spin, 1 card)
    bool WaitDoFever = false;

  private:
    void FindSceneReferences();
    bool AnyPopUpFormOpen() const;
    void SkillNeedBulletCountCalc();
    engine::Routine DelayCreateRandomReward(int rand);
    void ShowRandRewardObPanel(int rand);
};
