#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/text/BigInteger.h"
#include "playfield/ObstacleType.h"

namespace engine {
class GameObject;
}
class CannonBase;
class UIMyPrize;

// The seams between the game's managers. Each consumer asks for what it needs through one
// small interface; a real manager implements it and is registered in GameSeams, either by the
// composition root (BuildGameScene, core/GameBootstrap.cpp: WireSeams) or, for a form that
// exists only once shown, by the form itself when it wakes (`seam.UseIfUnset(this)`, so a
// test's fake given through GameSceneOptions::replaceSeams stays). A seam nobody registered answers
// through its null implementation, which writes a log line saying what did not happen.
//
//   seam (GameSeams::...)   interface               asked by           real implementation
//   flowState               GameFlowState           DataMgr, playfield GameMgr
//   profileFlow             ProfileGameFlow         DataMgr            GameMgr
//   playfieldFlow           PlayfieldGameFlow       playfield          GameMgr
//   playfieldProfile        PlayfieldProfile        playfield          DataMgr
//   sounds                  PlayfieldSounds         playfield          MusicMgr
//   rewardValues            PlayfieldRewardValues   playfield          ServerRewardValues (server)
//   forms                   FormService             GameMgr, DataMgr   GameForms (ui/hud)
//   eventLog                GameEventLog            GameMgr            PostEventScript
//   profileReporter         ProfileReporter         DataMgr            PostEventScript
//   effects                 GameEffects             GameMgr, DataMgr   UIEffectPanel (HUD; unset)
//   rewardFlights           PlayfieldRewardEffects  playfield          UIEffectPanel (HUD; unset)
//   popupFlights            PopupRewardEffects      reward pop-ups     UIEffectPanel (HUD; unset)
//   clock                   ProfileClock            DataMgr            ClockCounters (data)
//   fragmentPanel           FragmentPanelSetup      GameMgr            GetFragmentPanel (through
//                                                                      FragmentPanelSeam)
//
// tests/core/GameSeams_test.cpp holds the list of seams still unset once the game scene is
// built; whoever fills one takes it off that list.

/// The game flow's state, asked by the profile and the playfield.
class GameFlowState {
  public:
    virtual ~GameFlowState() = default;
    /// GameMgr.IsStartGame: play runs (unset: true, so a bare playfield runs by itself).
    virtual bool InPlay() const = 0;
    /// GameMgr.IsStartFever (unset: false).
    virtual bool InFever() const = 0;
    /// GameMgr.IsRewardLevel (unset: false).
    virtual bool InRewardLevel() const = 0;
};

/// What the player profile asks of the game flow.
class ProfileGameFlow {
  public:
    virtual ~ProfileGameFlow() = default;
    /// The run starts once the profile is read.
    virtual void GameMgrStart() = 0;
    /// Reloads the cannon after a grade change.
    virtual void SetUseCannon() = 0;
    /// Fever is owed and starts once no pop-up form is open.
    virtual void SetWaitDoFever() = 0;
    /// A new prize widget cloned from its template; null when there is none.
    virtual UIMyPrize* GetUIMyPrize() = 0;
};

/// What the playfield asks of the game flow.
class PlayfieldGameFlow {
  public:
    virtual ~PlayfieldGameFlow() = default;
    /// A tap's aim point: pays the shot and hands it to the cannon (unset: straight to the
    /// cannon, refused while it turns).
    virtual void UseCannonOpenFire(const glm::vec3& point) = 0;
    /// A random-reward obstacle went.
    virtual void CreateRandomReward() = 0;
    /// Fever totals += v (coins; money in dollars).
    virtual void AddFeverCollectCoin(const engine::BigInteger& v) = 0;
    virtual void AddFeverCollectMoney(float v) = 0;
    /// The holder of splinters, outside the level (unset: the object "SplitParent").
    virtual engine::GameObject* SplinterParent() = 0;
    /// A skill has ended.
    virtual void EndReleaseSkilling() = 0;
    /// The cannon in use (unset: the first cannon in the scene).
    virtual CannonBase* CurCannon() = 0;
    /// Whether a level is loaded (unset: true).
    virtual bool HasLevelLoaded() const = 0;
};

/// What the playfield asks of the player profile.
class PlayfieldProfile {
  public:
    virtual ~PlayfieldProfile() = default;
    virtual void AlterUserEXPValue(float v) = 0;
    virtual void AlterUserCoinValue(const engine::BigInteger& v) = 0;
    /// Dollars.
    virtual void AlterUserMoneyValue(float v) = 0;
    /// Once per launched ball.
    virtual void ChangeOpenFireCount(int n) = 0;
    virtual void ChangeNormalObDropCount(int n) = 0;
    virtual void ChangeCoinObDropCount(int n) = 0;
    virtual void ChangeMoneyObDropCount(int n) = 0;
    virtual int GetBulletGrade() const = 0;
};

/// The reward amounts the playfield's coin and money obstacles carry.
class PlayfieldRewardValues {
  public:
    virtual ~PlayfieldRewardValues() = default;
    /// Coins of one coin obstacle (unset: 0).
    virtual engine::BigInteger GetRewardCoinValue() = 0;
    /// Money of one money obstacle, in hundredths of a dollar (unset: 0).
    virtual float GetRewardMoneyValue() = 0;
};

/// The playfield's sounds, by their enumeration name ("OpenFire", "ObHit", "ObReward",
/// "ObSplintering", "ObExplosion", "ObSplinteringOther", "OpenBox").
class PlayfieldSounds {
  public:
    virtual ~PlayfieldSounds() = default;
    virtual void PlaySceneSound(const std::string& name) = 0;
};

/// The form manager as the game flow and the profile use it: forms by class name.
class FormService {
  public:
    virtual ~FormService() = default;
    /// Shows (creating on first use) the form; the form, or null when none was shown.
    virtual engine::Component* ShowUIForms(const std::string& name) = 0;
    virtual void CloseUIForms(const std::string& name) = 0;
    /// True while the stack of pop-up forms is not empty (unset: false).
    virtual bool IsAnyPopUpFormOpen() const = 0;
};

/// Event-log reports of the game flow: an id (ConstantConfiguration's Event ids) and its
/// parameters (the first is sent as params1).
class GameEventLog {
  public:
    virtual ~GameEventLog() = default;
    virtual void PostEvent(const std::string& id, const std::vector<std::string>& params) = 0;
};

/// The profile's report on a trip to the background: the four lifetime counters.
class ProfileReporter {
  public:
    virtual ~ProfileReporter() = default;
    virtual void ReportBackgroundCounters() = 0;
};

/// The reward effects overlay as the game flow uses it.
class GameEffects {
  public:
    virtual ~GameEffects() = default;
    /// A short tip on screen.
    virtual void TipEffect(const std::string& des) = 0;
    /// Flies a random-reward icon from the world origin: 0 turntable, 1 scratch card.
    virtual void RandomRewardIconFly(int type) = 0;
};

/// Reward flights of the playfield: the icons fly to the HUD's counter and `onArrival` credits
/// the value (unset: credited at once).
class PlayfieldRewardEffects {
  public:
    virtual ~PlayfieldRewardEffects() = default;
    /// From a world position.
    virtual void SetRewardEffect(ObstacleType type, const glm::vec3& worldPosition, int rate,
                                 std::function<void()> onArrival) = 0;
    /// From a local position of the overlay (the obstacle left the screen).
    virtual void OutScreenSetRewardEffect(ObstacleType type, const glm::vec3& localPosition,
                                          int rate, std::function<void()> onArrival) = 0;
};

/// Reward flights of the pop-ups: coins (CoinObstacle) or money (MoneyObstacle) fly from an
/// element of the pop-up to the HUD's counter, 3 × `rate` icons, and `onArrival` credits the
/// value once, after the last icon (unset: credited at once).
class PopupRewardEffects {
  public:
    virtual ~PopupRewardEffects() = default;
    virtual void SetRewardEffectFromUi(ObstacleType type, engine::GameObject* from, int rate,
                                       std::function<void()> onArrival) = 0;
};

/// The clock counters the profile load and the return to the foreground run.
class ProfileClock {
  public:
    virtual ~ProfileClock() = default;
    /// Exchange-shop schedule (first load and foreground return).
    virtual void CalcLastExchangeStoreShowTime() = 0;
    /// Flying-bonus schedule (first load and foreground return).
    virtual void CalcFlyBirdTime() = 0;
    /// Daily sign-in (every profile load).
    virtual void SignCalc() = 0;
    /// Offline refill, interstitial on return and the two schedules, in that order.
    virtual void OnForegroundReturn() = 0;
};

/// GetFragmentPanel's set-up, right after the game flow showed it.
class FragmentPanelSetup {
  public:
    virtual ~FragmentPanelSetup() = default;
    virtual void SetUIList() = 0;
    /// Marks the panel as opened by the scratch card (a panel that tells no sources apart
    /// ignores it).
    virtual void SetGuaGuaSource() {}
};

/// One seam: the registered implementation, else the null one. A component implementation
/// is dropped by itself when its object is destroyed; any other implementation must outlive
/// the scene (a test's recorder does).
template <class I>
class Seam {
  public:
    Seam(const char* name, I& fallback) : name_(name), fallback_(&fallback) {}

    /// The implementation in use.
    I* operator->() const { return &get(); }
    I& get() const {
        if (impl_ && (!owned_ || owner_)) return *impl_;
        return *fallback_;
    }
    /// Registers `impl`; a component is held by handle. Null goes back to the null one.
    template <class C>
    void Use(C* impl) {
        impl_ = impl;
        owned_ = false;
        owner_.reset();
        // A component is held by handle, even when it comes as its interface pointer.
        engine::Component* component = nullptr;
        if constexpr (std::is_base_of_v<engine::Component, C>)
            component = impl;
        else
            component = dynamic_cast<engine::Component*>(impl);
        owned_ = component != nullptr;
        owner_ = component;
    }
    /// Registers `impl` unless a live one is already there: a form that exists only once
    /// shown registers itself this way, so a test's replacement stays in place.
    template <class C>
    void UseIfUnset(C* impl) {
        if (!IsSet()) Use(impl);
    }
    /// Whether a live implementation is registered.
    bool IsSet() const { return impl_ && (!owned_ || owner_); }
    const char* name() const { return name_; }

  private:
    const char* name_;
    I* fallback_;
    I* impl_ = nullptr;
    bool owned_ = false;
    engine::Ref<engine::Component> owner_;
};

struct NullSeams;

/// Every seam of one scene (a fresh scene starts with all of them unset).
class GameSeams {
  public:
    GameSeams();
    ~GameSeams();
    GameSeams(const GameSeams&) = delete;
    GameSeams& operator=(const GameSeams&) = delete;

    /// The seams of the current scene; without a scene, a detached set with nothing
    /// registered (reset at each call).
    static GameSeams& Get();

    /// The names of the seams nobody registered, in the table's order.
    std::vector<std::string> Unset() const;

  private:
    std::unique_ptr<NullSeams> null_;

  public:
    Seam<GameFlowState> flowState;
    Seam<ProfileGameFlow> profileFlow;
    Seam<PlayfieldGameFlow> playfieldFlow;
    Seam<PlayfieldProfile> playfieldProfile;
    Seam<PlayfieldSounds> sounds;
    Seam<PlayfieldRewardValues> rewardValues;
    Seam<FormService> forms;
    Seam<GameEventLog> eventLog;
    Seam<ProfileReporter> profileReporter;
    Seam<GameEffects> effects;
    Seam<PlayfieldRewardEffects> rewardFlights;
    Seam<PopupRewardEffects> popupFlights;
    Seam<ProfileClock> clock;
    Seam<FragmentPanelSetup> fragmentPanel;
};
