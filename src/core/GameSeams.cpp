/*
 * Lets callers use any seam without first asking whether a real implementation is present. The
 * constructor builds one NullSeams object and binds each seam to it as the fallback, so an unset
 * seam answers with a harmless value, logs what was skipped, or does a reduced version of the
 * work. Because that object is shared, its log memory and its cached cannon serve all the
 * interfaces together. GameSeams::Get() is the way in, and Unset() names the seams still running
 * on the fallback.
 */
#include "core/GameSeams.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "playfield/CannonBase.h"

namespace {

/// Writes what an unset seam did not do: at info the first time per entry, then at debug.
class Notes {
  public:
    void Note(const std::string& entry, const std::string& what) {
        // insert().second is true only for a new key. The key is the entry, not the text: a first
        // PostEvent is logged at info, and a second with another id goes to debug.
        if (noted_.insert(entry).second)
            spdlog::info("{} (seam unset; later calls are logged at debug)", what);
        else
            spdlog::debug("{}", what);
    }

  private:
    std::set<std::string> noted_;
};

}  // namespace

/// The null implementations of one scene's seams: each does the least that keeps play going
/// and says so in the log.
struct NullSeams : GameFlowState,
                   ProfileGameFlow,
                   PlayfieldGameFlow,
                   PlayfieldProfile,
                   PlayfieldSounds,
                   PlayfieldRewardValues,
                   FormService,
                   GameEventLog,
                   ProfileReporter,
                   GameEffects,
                   PlayfieldRewardEffects,
                   PopupRewardEffects,
                   ProfileClock,
                   FragmentPanelSetup {
    Notes notes;
    engine::Ref<CannonBase> foundCannon;

    void Note(const char* entry, const std::string& what) { notes.Note(entry, what); }

    // GameFlowState
    bool InPlay() const override { return true; }
    // Together with InPlay() being true, these answers make a scene without a flow controller
    // count as ordinary play.
    bool InFever() const override { return false; }
    bool InRewardLevel() const override { return false; }

    // ProfileGameFlow
    void GameMgrStart() override { Note("GameMgrStart", "no game flow: the run does not start"); }
    void SetUseCannon() override { Note("SetUseCannon", "no game flow: the cannon stays"); }
    void SetWaitDoFever() override { Note("SetWaitDoFever", "no game flow: owed fever dropped"); }
    UIMyPrize* GetUIMyPrize() override {
        Note("GetUIMyPrize", "no game flow: no prize widget");
        return nullptr;
    }

    // PlayfieldGameFlow
    void UseCannonOpenFire(const glm::vec3& point) override {
        // No game flow controller: fire directly, refused while the turret is turning.
        CannonBase* cannon = CurCannon();
        // The shot is free here: no bullet is taken and no skill charge is added, unlike in
        // GameMgr::UseCannonOpenFire.
        if (cannon && !cannon->IsGuning()) cannon->CannonOpenFire(point);
    }
    void CreateRandomReward() override {
        Note("CreateRandomReward", "no game flow: the random reward is not opened");
    }
    // The fever totals are dropped without a log line; InFever() is false here, so no fever run is
    // waiting for them.
    void AddFeverCollectCoin(const engine::BigInteger&) override {}
    void AddFeverCollectMoney(float) override {}
    engine::GameObject* SplinterParent() override {
        engine::Scene* scene = engine::Scene::Current();
        // Looked up afresh on each call. The name must match GameMgr::kSplitParentName, or
        // splinters would land outside the holder that GameMgr sweeps.
        return scene ? scene->Find("SplitParent") : nullptr;
    }
    void EndReleaseSkilling() override {}
    CannonBase* CurCannon() override {
        // The cached cannon is reused only while it is alive and enabled. Once it is replaced or
        // switched off, the scene is searched again, and finding none yields null.
        if (CannonBase* c = foundCannon.get(); c && c->isActiveAndEnabled()) return c;
        engine::Scene* scene = engine::Scene::Current();
        if (!scene) return nullptr;
        auto all = scene->FindObjectsOfType<CannonBase>();
        foundCannon = all.empty() ? nullptr : all.front();
        return foundCannon.get();
    }
    bool HasLevelLoaded() const override { return true; }

    // PlayfieldProfile
    void AlterUserEXPValue(float v) override {
        Note("AlterUserEXPValue", fmt::format("no profile: experience {} not added", v));
    }
    void AlterUserCoinValue(const engine::BigInteger& v) override {
        Note("AlterUserCoinValue", fmt::format("no profile: {} coins not added", v.ToString()));
    }
    void AlterUserMoneyValue(float v) override {
        Note("AlterUserMoneyValue", fmt::format("no profile: money {} not added", v));
    }
    // These counters are dropped silently, as they have no effect without a profile to keep them.
    void ChangeOpenFireCount(int) override {}
    void ChangeNormalObDropCount(int) override {}
    void ChangeCoinObDropCount(int) override {}
    void ChangeMoneyObDropCount(int) override {}
    int GetBulletGrade() const override { return 0; }

    // PlayfieldRewardValues
    engine::BigInteger GetRewardCoinValue() override {
        Note("GetRewardCoinValue", "no reward calculations: a coin obstacle carries 0");
        return 0;
    }
    float GetRewardMoneyValue() override {
        Note("GetRewardMoneyValue", "no reward calculations: a money obstacle carries 0");
        return 0.0f;
    }

    // PlayfieldSounds
    void PlaySceneSound(const std::string& name) override {
        Note("PlaySceneSound", fmt::format("no audio manager: sound {} not played", name));
    }

    // FormService
    engine::Component* ShowUIForms(const std::string& name) override {
        Note("ShowUIForms", fmt::format("no form manager: form {} not shown", name));
        // Null is an expected answer: GameMgr::StartPlay stores it and the panel's slot simply
        // stays empty.
        return nullptr;
    }
    void CloseUIForms(const std::string& name) override {
        Note("CloseUIForms", fmt::format("no form manager: form {} not closed", name));
    }
    // Has to be false: GameMgr::Update holds back an owed fever while this is true, and with no
    // form manager nothing would ever release it.
    bool IsAnyPopUpFormOpen() const override { return false; }

    // GameEventLog
    void PostEvent(const std::string& id, const std::vector<std::string>&) override {
        Note("PostEvent", fmt::format("no event-log reporter: {} not posted", id));
    }

    // ProfileReporter
    void ReportBackgroundCounters() override {
        Note("ReportBackgroundCounters", "no event-log reporter: counters not reported");
    }

    // GameEffects
    void TipEffect(const std::string& des) override {
        Note("TipEffect", fmt::format("no effects overlay: tip \"{}\" not shown", des));
    }
    void RandomRewardIconFly(int type) override {
        Note("RandomRewardIconFly",
             fmt::format("no effects overlay: random-reward icon {} not flown", type));
    }

    // PlayfieldRewardEffects
    void SetRewardEffect(ObstacleType type, const glm::vec3&, int,
                         std::function<void()> onArrival) override {
        Note("SetRewardEffect", fmt::format("no effects overlay: reward {} credited without "
                                            "its flight",
                                            ObstacleTypeName(type)));
        // The callback carries the crediting, so it must run even though nothing flies. It runs at
        // once, before this method returns, and is tested first because calling an empty
        // std::function throws.
        if (onArrival) onArrival();
    }
    void OutScreenSetRewardEffect(ObstacleType type, const glm::vec3& p, int rate,
                                  std::function<void()> onArrival) override {
        // Forwarding moves the callback on, so it runs once. The log key is shared as well, so the
        // flight variants produce a single info line between them.
        SetRewardEffect(type, p, rate, std::move(onArrival));
    }

    // PopupRewardEffects
    void SetRewardEffectFromUi(ObstacleType type, engine::GameObject*, int rate,
                               std::function<void()> onArrival) override {
        SetRewardEffect(type, glm::vec3(0.0f), rate, std::move(onArrival));
    }

    // ProfileClock
    void CalcLastExchangeStoreShowTime() override {
        Note("CalcLastExchangeStoreShowTime", "no clock counters: shop schedule not computed");
    }
    void CalcFlyBirdTime() override {
        Note("CalcFlyBirdTime", "no clock counters: flying-bonus schedule not computed");
    }
    void SignCalc() override { Note("SignCalc", "no clock counters: sign-in not computed"); }
    void OnForegroundReturn() override {
        Note("OnForegroundReturn", "no clock counters: the return is not recomputed");
    }

    // FragmentPanelSetup
    void SetUIList() override {
        Note("SetUIList", "no fragment panel: GetFragmentPanel.SetUIList not run");
    }
    void SetGuaGuaSource() override {
        Note("SetGuaGuaSource", "no fragment panel: GetFragmentPanel.SetGuaGuaSource not run");
    }
};

// Members are initialised in the order of their declaration, so `null_` has to be declared before
// the seams, each of which is bound to the object it holds.
GameSeams::GameSeams()
    : null_(std::make_unique<NullSeams>()),
      flowState("flowState", *null_),
      profileFlow("profileFlow", *null_),
      playfieldFlow("playfieldFlow", *null_),
      playfieldProfile("playfieldProfile", *null_),
      sounds("sounds", *null_),
      rewardValues("rewardValues", *null_),
      forms("forms", *null_),
      eventLog("eventLog", *null_),
      profileReporter("profileReporter", *null_),
      effects("effects", *null_),
      rewardFlights("rewardFlights", *null_),
      popupFlights("popupFlights", *null_),
      clock("clock", *null_),
      fragmentPanel("fragmentPanel", *null_) {}

// Defined here because deleting `null_` needs the full NullSeams type, which only this source file
// has.
GameSeams::~GameSeams() = default;

GameSeams& GameSeams::Get() {
    if (GameSeams* s = engine::Singleton<GameSeams>::GetInstance()) return *s;
    static std::unique_ptr<GameSeams> detached;
    // With no live singleton, each call replaces the previous detached object. Anything set on an
    // earlier one is lost, and a reference returned earlier must not be kept past the next call.
    detached = std::make_unique<GameSeams>();
    return *detached;
}

std::vector<std::string> GameSeams::Unset() const {
    std::vector<std::string> out;
    // A generic lambda, since the seams have different types. A seam added to the class needs a
    // line below as well as one in the constructor, or it would go unreported here.
    auto add = [&out](const auto& seam) {
        if (!seam.IsSet()) out.emplace_back(seam.name());
    };
    add(flowState);
    add(profileFlow);
    add(playfieldFlow);
    add(playfieldProfile);
    add(sounds);
    add(rewardValues);
    add(forms);
    add(eventLog);
    add(profileReporter);
    add(effects);
    add(rewardFlights);
    add(popupFlights);
    add(clock);
    add(fragmentPanel);
    return out;
}
