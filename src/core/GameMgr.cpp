/*
 * Carries play around a loop: GameMgrStart prepares the cannon and background, StartPlay loads the
 * first level, CheckGameOver clears it and sends GameOver, and OnGameOverChooseNextLevel loads the
 * next one. IsStartFever, IsRewardLevel and ReleaseSkilling are shared between the steps; together
 * they settle what a shot costs, which kind of level loads and whether a reward pop-up must wait.
 * Forms, the event log and the effects overlay are reached through GameSeams, while game events go
 * out on the message bus. Several pop-ups open after a delay, and some of those steps test the
 * flags when the timer fires, since play may have moved on.
 */
#include "core/GameMgr.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>

#include "core/ConstantConfiguration.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "data/DataMgr.h"
#include "engine/host/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "minigames/UIMyPrize.h"
#include "playfield/BulletPoolBase.h"
#include "playfield/CannonBase.h"
#include "playfield/CannonType.h"
#include "playfield/LevelBase.h"
#include "playfield/TouchMgr.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "server/ServerConfigCalc.h"

using CC = ConstantConfiguration;

namespace {

// Form class names the flow opens.
constexpr const char* kMainPanel = "MainPanel";
constexpr const char* kUIEffectPanel = "UIEffectPanel";
constexpr const char* kGamePanel = "GamePanel";
constexpr const char* kGetBulletPanel = "GetBulletPanel";
constexpr const char* kRewardLevelGetBulletPanel = "RewardLevelGetBulletPanel";
constexpr const char* kRewardBoxPanel = "RewardBoxPanel";
constexpr const char* kEvaluatePanel = "EvaluatePanel";
constexpr const char* kGetFragmentPanel = "GetFragmentPanel";
constexpr const char* kGetRandRewardObPanel = "GetRandRewardObPanel";
constexpr const char* kCanvasName = "Canvas";
constexpr const char* kScratchAreaTemplate = "UIPrefabs/ScratchArea";

constexpr const char* kRewardLevelPath = "ObstacleLevel/RewardLevel2";
constexpr const char* kNormalLevelPath = "ObstacleLevel/Level";

// Without a bus the event is dropped. Callers here pass the address of a local MessageData, so a
// listener may read `data` only while the call runs.
void Send(const char* event, const MessageData* data = nullptr) {
    if (auto* bus = MessageCenterLogic::GetInstance()) bus->Send(event, data);
}

DataMgr* Profile() {
    return DataMgr::GetInstance();
}

const Init& Economy() {
    return NetInfoMgr::GetInstance()->InitData;
}

}  // namespace

// ---- creation ----

void GameMgr::Awake() {
    FindSceneReferences();
}

// Fills only references that are still empty, so one assigned beforehand is kept. The two mounts
// get a warning because the cannon and the levels are created under them.
void GameMgr::FindSceneReferences() {
    engine::Scene& s = scene();
    if (!CannonTrans) CannonTrans = s.Find(kCannonMountName);
    if (!ObstacleLevelTrans) ObstacleLevelTrans = s.Find(kLevelMountName);
    if (!pa) pa = s.Find(kSplitParentName);
    if (!Map) Map = s.Find(kMapName);
    if (!TempUIFragmentMyPrizeParent) TempUIFragmentMyPrizeParent = s.Find(kPrizeParentName);
    // The scratch area waits, inactive, on the canvas until the scratch card's form takes it.
    if (!ScrachPanlTrans)
        if (engine::GameObject* canvas = s.Find(kCanvasName))
            ScrachPanlTrans = s.Instantiate(std::string(kScratchAreaTemplate), canvas);
    if (!CannonTrans)
        spdlog::warn("GameMgr: no cannon mount \"{}\" in the scene", kCannonMountName);
    if (!ObstacleLevelTrans)
        spdlog::warn("GameMgr: no level mount \"{}\" in the scene", kLevelMountName);
}

void GameMgr::OnDestroy() {
    spdlog::info("GameMgr: destroyed");
}

// ---- per frame ----

void GameMgr::Update() {
    // Fever that came due while a pop-up was open starts once the last one has closed.
    if (WaitDoFever && engine::Time::frameCount() % 3 == 0 && !AnyPopUpFormOpen()) {
        // Cleared before the send, so one request gives one StartFeverMode and a request raised by
        // a listener is kept. The test runs on every third frame (0, 3, 6).
        WaitDoFever = false;
        Send(CC::StartFeverMode);
    }
}

// ---- seams ----

engine::Component* GameMgr::ShowForm(const std::string& name) {
    return GameSeams::Get().forms->ShowUIForms(name);
}

void GameMgr::CloseForm(const std::string& name) {
    GameSeams::Get().forms->CloseUIForms(name);
}

void GameMgr::PostEvent(const std::string& id, const std::vector<std::string>& params) {
    GameSeams::Get().eventLog->PostEvent(id, params);
}

bool GameMgr::AnyPopUpFormOpen() const {
    return GameSeams::Get().forms->IsAnyPopUpFormOpen();
}

CannonBase* GameMgr::CurCannon() {
    return UseCannon.get();
}

bool GameMgr::HasLevelLoaded() const {
    return ObstacleLevelTrans && ObstacleLevelTrans->childCount() > 0;
}

// ---- start of a run ----

void GameMgr::GameMgrStart() {
    spdlog::info("GameMgr: run starts");
    ShowForm(kMainPanel);
    SetUseCannon();
    LoadSceneMap();
    const auto& countList = Economy().fragment_countlist;
    if (countList && countList->is_object())
        ServerConfigCalc::SetFragmentWeightList(*countList);
    else
        spdlog::error("GameMgr: fragment_countlist missing or not a map; no fragment steps");
}

void GameMgr::StartPlay() {
    PostEvent(ConstantConfiguration::EventStartPlay);
    IsStartGame = true;
    CloseForm(kMainPanel);
    // Forms not built yet are stood in for; their slots then stay empty.
    CurUIEffectPanel = ShowForm(kUIEffectPanel);
    CurGamePanel = ShowForm(kGamePanel);
    LoadCurrentGameLevel(false);
}

void GameMgr::SetUseCannon() {
    const int grade = Profile()->GetCannonGrade();
    // Must come before the cast, as the enum value is turned into a template name. A grade of -1,
    // or one above BestCannon, leaves the present cannon in place.
    if (grade < 0 || grade > static_cast<int>(CannonType::BestCannon)) {
        spdlog::error("GameMgr.SetUseCannon: cannon grade {} has no cannon kind", grade);
        return;
    }
    const auto type = static_cast<CannonType>(grade);
    const std::string path = std::string("Cannon/") + CannonTypeName(type);
    engine::GameObject* tpl = scene().resources().LoadTemplate(path);
    if (!tpl) {
        spdlog::error("GameMgr.SetUseCannon: no cannon template {}; the cannon stays", path);
        return;
    }
    // The old cannon goes only once the new template is in hand. DestroyCannon runs while its
    // object still exists, before that object is handed to the scene for destruction.
    if (CannonBase* old = UseCannon.get()) {
        old->DestroyCannon();
        scene().Destroy(old->gameObject());
    }
    engine::GameObject* clone = scene().Instantiate(*tpl, CannonTrans.get());
    CannonBase* cannon = clone->GetComponent<CannonBase>();
    if (!cannon) spdlog::error("GameMgr.SetUseCannon: {} has no cannon component", path);
    UseCannon = cannon;
    if (cannon) cannon->InitCannon(type);
    clone->transform().setLocalPosition(glm::vec3(0.0f));
    clone->transform().setLocalScale(glm::vec3(1.0f));
}

void GameMgr::LoadSceneMap() {
    const std::string path = "Map/Map0";
    if (!scene().resources().Exists(path, ".png")) return;
    engine::MeshRenderer* mr = Map ? Map->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!mr) return;
    mr->texture = path;
    spdlog::info("GameMgr: background {}", path);
}

// ---- levels ----

void GameMgr::LoadCurrentGameLevel(bool isReward) {
    spdlog::info("GameMgr.LoadCurrentGameLevel(reward={})", isReward);
    std::string path;
    // A reward request counts only outside fever and skill release; otherwise a normal level is
    // drawn. The reward bullets are refilled and announced before the level appears.
    if (isReward && !IsStartFever && !ReleaseSkilling) {
        path = kRewardLevelPath;
        IsRewardLevel = true;
        RewardLevelBulletCount = CC::MaxRewardLevelBulletCount;
        Send(CC::RewerdBulletCountChange);
        const MessageData hide(false);
        Send(CC::AutoBulletValueShow, &hide);
    } else {
        // The upper bound is one past the last number: with kNormalLevelCount 3 this is Range(1,
        // 4), and a draw of 2 gives "ObstacleLevel/Level2".
        const int n = scene().random().Range(1, kNormalLevelCount + 1);
        path = kNormalLevelPath + std::to_string(n);
        // A normal level charges bullets from its first shot, even while the reward box of
        // the level before is still to come.
        IsRewardLevel = false;
    }
    engine::GameObject* tpl = scene().resources().LoadTemplate(path);
    if (!tpl) {
        spdlog::error("GameMgr.LoadCurrentGameLevel: no level template {}; the level stays", path);
        return;
    }
    // Clearing waits until the template is known to exist. Old objects go only at the end of the
    // frame, so until then the mount can hold both levels; the lines below therefore work on
    // `clone`, not on the mount's first child.
    ClearSceneLevel();
    engine::GameObject* clone = scene().Instantiate(*tpl, ObstacleLevelTrans.get());
    clone->transform().setLocalPosition(glm::vec3(0.0f));
    CheckObstacleParent = clone->childCount() > 0 ? clone->child(0) : nullptr;
    CurrentLevel = clone->GetComponent<LevelBase>();
    // Taken from the path really chosen, not from `isReward`, which fever or a skill may have
    // overruled. OnRewardBoxPaidOut relies on it.
    CurrentLevelIsReward = path == kRewardLevelPath;
    if (!CurrentLevel) spdlog::error("GameMgr: level {} has no level component", path);
    engine::Haptics::Play(engine::HapticPattern::Warning);
}

void GameMgr::ClearSceneLevel() {
    if (engine::GameObject* mount = ObstacleLevelTrans.get(); mount && mount->childCount() > 0) {
        // Destruction is put off to the end of the frame, so the level references are emptied at
        // once to keep later code from using the outgoing level.
        for (const auto& child : mount->children()) scene().Destroy(child.get());
        CheckObstacleParent = nullptr;
        CurrentLevel = nullptr;
        spdlog::info("GameMgr: level cleared");
    }
    // Splinters hang under `pa`, not under the level, so they need their own sweep, even when no
    // level is mounted.
    if (engine::GameObject* holder = pa.get())
        for (const auto& child : holder->children()) scene().Destroy(child.get());
}

void GameMgr::CheckGameOver() {
    spdlog::info("GameMgr.CheckGameOver");
    IsStartGame = false;
    // Balls return to their pool before the level is torn down. GameOver is sent last, so its
    // listeners find play stopped and the level already cleared.
    if (CannonBase* cannon = UseCannon.get())
        if (cannon->Pool) cannon->Pool->RecycleAll();
    ClearSceneLevel();
    if (CannonBase* cannon = UseCannon.get()) cannon->SetIsGuning(false);
    Send(CC::GameOver);
}

bool GameMgr::IsRewardLevelDue(int passLevelCount) const {
    const auto limit = ConfigRead::Int(Economy().reward_level_limit, "reward_level_limit");
    if (!limit) return false;
    // A limit of 0 leaves the count itself as the remainder (never 0 once a level passed).
    int remainder = passLevelCount;
    // With a limit of 3, six passed levels give 6 % 3 = 0 and a reward level, while seven give 1
    // and a normal one. A limit of -1 makes every level due.
    if (*limit == -1)
        remainder = 0;
    else if (*limit != 0)
        remainder = passLevelCount % *limit;
    return remainder == 0;
}

void GameMgr::OnGameOverChooseNextLevel(int& passLevelCount) {
    IsStartGame = true;
    // Stops at INT_MAX, since one more would overflow. Fever levels are not counted, and the fever
    // test below is needed too: a count resting on a multiple of the limit would otherwise ask for
    // a reward level each time.
    if (!IsStartFever && passLevelCount < INT_MAX) ++passLevelCount;
    const bool isReward = IsRewardLevelDue(passLevelCount) && !IsStartFever;
    LoadCurrentGameLevel(isReward);
}

// ---- shots ----

void GameMgr::UseCannonOpenFire(const glm::vec3& point) {
    CannonBase* cannon = UseCannon.get();
    if (!cannon) {
        spdlog::warn("GameMgr.UseCannonOpenFire: no cannon");
        return;
    }
    // Tested before payment, so a dropped shot costs neither a bullet nor adds skill charge.
    if (cannon->IsGuning()) {
        spdlog::debug("GameMgr.UseCannonOpenFire: the turret is still turning; shot dropped");
        return;
    }
    if (!IsStartFever) {
        if (!IsRewardLevel) {
            // With one bullet left the shot is paid (1 becomes 0) and fired; the next one opens
            // the offer and returns before the skill is charged.
            if (Profile()->GetBulletCount() <= 0) {
                ShowForm(kGetBulletPanel);
                return;
            }
            Profile()->AlterUserBulletCount(-1);
        }
        SkillNeedBulletCountCalc();
    }
    cannon->CannonOpenFire(point);
}

void GameMgr::SkillNeedBulletCountCalc() {
    if (IsCanReleaseSkill) return;
    const auto cd = ConfigRead::Int(Economy().skill_cd_time, "skill_cd_time");
    if (!cd) return;
    const int current = Profile()->GetLastReleaseSkillThrowBulletCount();
    // The argument is the new total, not a step as in AlterUserBulletCount. With a setting of 20,
    // a stored 19 becomes 20 and a stored 20 stays there.
    Profile()->AlterUserLastReleaseSkillThrowBulletCount(std::min(current + 1, *cd));
}

void GameMgr::SetRewardLevelBulletChange(int value) {
    RewardLevelBulletCount += value;
    if (RewardLevelBulletCount <= 0) {
        RewardLevelBulletCount = 0;
        // ShowRewardPanel is read when the timer fires, not now, so a reward box that falls due
        // within that second keeps the bullet offer closed.
        Invoke("DelayRewardLevelGetBullet", 1.0f, [this] {
            if (!ShowRewardPanel) ShowForm(kRewardLevelGetBulletPanel);
        });
    }
    Send(CC::RewerdBulletCountChange);
}

// ---- pop-ups and rewards ----

void GameMgr::AddUiToList(engine::Component* ui) {
    if (!ui) return;
    // A pop-up shown twice keeps a single entry, so one RemoveUiFromList call releases it. With
    // two different pop-ups listed, touch stays off until both are gone.
    const bool present = std::any_of(PopUIiList.begin(), PopUIiList.end(),
                                     [ui](const auto& r) { return r.get() == ui; });
    if (!present) PopUIiList.emplace_back(ui);
    TouchMgr::GetInstance()->SetCanTouch(false);
}

void GameMgr::RemoveUiFromList(engine::Component* ui) {
    // Pop-ups destroyed without hiding leave dead handles; they no longer block.
    std::erase_if(PopUIiList, [ui](const auto& r) { return !r || r.get() == ui; });
    if (PopUIiList.empty()) TouchMgr::GetInstance()->SetCanTouch(true);
}

void GameMgr::ShowTip(const std::string& des) {
    GameSeams::Get().effects->TipEffect(des);
}

void GameMgr::ShowEvaluatePanel() {
    Invoke("DelayShowEvaluatePanel", 0.2f, [this] {
        // Read when the timer fires, so of two requests made within 0.2 s the second finds the
        // stored 1 and does nothing.
        if (engine::PlayerPrefs::GetInt(CC::LocalPopEvaluatePanel) == 0) {
            ShowForm(kEvaluatePanel);
            engine::PlayerPrefs::SetInt(CC::LocalPopEvaluatePanel, 1);
        }
    });
}

UIMyPrize* GameMgr::GetUIMyPrize() {
    if (!UIFragmentMyPrize) {
        // The widget's template; its clones wait under a holder of their own until the big
        // prizes board takes them into its strip.
        if (engine::GameObject* t = scene().resources().LoadTemplate(kPrizeTemplate))
            UIFragmentMyPrize = t->GetComponent<UIMyPrize>();
        if (!UIFragmentMyPrize) spdlog::error("GameMgr: no prize widget at {}", kPrizeTemplate);
    }
    if (!TempUIFragmentMyPrizeParent)
        TempUIFragmentMyPrizeParent = scene().CreateObject(kPrizeParentName, gameObject());
    UIMyPrize* tpl = UIFragmentMyPrize.get();
    if (!tpl) return nullptr;
    engine::GameObject* clone =
        scene().Instantiate(*tpl->gameObject(), TempUIFragmentMyPrizeParent.get());
    clone->transform().setLocalPosition(glm::vec3(0.0f));
    return clone->GetComponent<UIMyPrize>();
}

void GameMgr::CreateRandomReward() {
    if (!IsStartFever) OpenRadomRewardPanel();
}

void GameMgr::OpenRadomRewardPanel() {
    IsOpenRandomRewardPanelAfterFever = false;
    const std::string option = ServerConfigCalc::GetRandomRewardObstacleOption();
    if (option.empty()) {
        spdlog::warn("GameMgr: no random-reward option could be drawn");
        return;
    }
    int rand = 0;
    if (option == "slot" || option == "scratch") {
        const bool slot = option == "slot";
        if (slot)
            Profile()->SetTurnTableCount(1);
        else
            Profile()->SetGuaGuaCount(1);
        const char* firstKey = slot ? CC::IsFirstOpenTurnTable : CC::IsFirstOpenGuagua;
        rand = slot ? 0 : 1;
        // Each kind gets its pop-up once; after that only the icon flies. The mark is saved before
        // the delayed pop-up starts, so a second draw inside the delay already takes the icon
        // path.
        if (engine::PlayerPrefs::GetInt(firstKey) != 0) {
            GameSeams::Get().effects->RandomRewardIconFly(rand);
            return;
        }
        engine::PlayerPrefs::SetInt(firstKey, 1);
    } else {
        // Any option other than "slot" or "scratch" ends up here. The form is shown and its list
        // set before the message carrying the drawn item goes out.
        const FragmentItemInfo info = ServerConfigCalc::getFragmentItemInfo();
        ShowForm(kGetFragmentPanel);
        GameSeams::Get().fragmentPanel->SetUIList();
        const MessageData data(info);
        Send(CC::OpenGetFragmentPanel, &data);
        return;
    }
    StartCoroutine("DelayCreateRandomReward", DelayCreateRandomReward(rand));
}

engine::Routine GameMgr::DelayCreateRandomReward(int rand) {
    co_await engine::WaitForSeconds{0.5f};
    // Fever can begin during the half second, so it is tested after the wait and the kind is kept
    // for OnFeverEnd.
    if (IsStartFever) {
        IsOpenRandomRewardPanelAfterFever = true;
        RandomRewardRandAfterFever = rand;
        co_return;
    }
    ShowRandRewardObPanel(rand);
}

void GameMgr::ShowRandRewardObPanel(int rand) {
    ShowForm(kGetRandRewardObPanel);
    const MessageData data(rand);
    Send(CC::OpenRandRewardObPanel, &data);
}

void GameMgr::DelayOpenRandomPanel(const std::string& name) {
    // `name` is captured by value, because the caller's string may be gone when the timer fires.
    Invoke("DelayOpenRandomPanel", 0.3f, [this, name] { ShowForm(name); });
}

void GameMgr::DelayShowRewardBoxPanel() {
    // Raised now rather than with the form, so a bullet offer falling due during the half second
    // stays closed.
    ShowRewardPanel = true;
    Invoke("DelayShowRewardBoxPanel", 0.5f, [this] { ShowForm(kRewardBoxPanel); });
}

// ---- fever bookkeeping ----

void GameMgr::OnFeverStart() {
    IsStartFever = true;
    // Emptied at the start and not in OnFeverEnd, so the collected amounts can still be read once
    // the fever is over.
    FeverCollectMoneyValue = 0.0f;
    FeverCollectCoinValue = 0;
}

bool GameMgr::OnFeverEnd() {
    IsStartFever = false;
    const bool settlementOwed = FeverCollectMoneyValue != 0.0f || FeverCollectCoinValue != 0;
    // No settlement pop-up will be hidden, so the spin or card credited before the fever is
    // announced now, by the pop-up that was held back for it.
    if (!settlementOwed && IsOpenRandomRewardPanelAfterFever) {
        IsOpenRandomRewardPanelAfterFever = false;
        ShowRandRewardObPanel(RandomRewardRandAfterFever);
    }
    return settlementOwed;
}

void GameMgr::OnFeverSettlementHidden() {
    // If another fever is already running, the owed flag stays set and the reward is not opened
    // during it.
    if (IsOpenRandomRewardPanelAfterFever && !IsStartFever) OpenRadomRewardPanel();
}

void GameMgr::OnRewardBoxPaidOut() {
    // The next level has already loaded when the box ends: it decides, not the box.
    IsRewardLevel = CurrentLevelIsReward;
    Send(CC::BulletCountChange);
    // A change of 0 leaves the count alone; the call is made so that it is stored again.
    Profile()->AlterUserBulletCount(0);
}
