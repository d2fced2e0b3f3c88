#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Singleton.h"
#include "engine/text/BigInteger.h"
#include "playfield/ObstacleType.h"

namespace engine {
class GameObject;
}
class CannonBase;

/// Calls the playfield makes into pieces built around it: the game flow controller
/// (GameMgr), the player profile (DataMgr), the audio manager (MusicMgr), the reward effects
/// overlay (UIEffectPanel) and the reward calculations (ServerConfigCalc). Each piece sets its
/// entries when it is created; one instance per scene (`PlayfieldHooks::GetInstance()`).
/// Tests and later pieces may set any entry. The profile and reward-calculation entries,
/// left unset, call DataMgr and ServerConfigCalc directly; other actions left unset write a
/// debug line naming them and are skipped; queries left unset answer as their comment says.
struct PlayfieldHooks : engine::Singleton<PlayfieldHooks> {
    // ---- Game flow (GameMgr) ----
    /// GameMgr.IsStartGame; unset reads true (the playfield runs on its own in tests).
    std::function<bool()> IsStartGame;
    /// GameMgr.IsStartFever; unset reads false.
    std::function<bool()> IsStartFever;
    /// GameMgr.IsRewardLevel; unset reads false.
    std::function<bool()> IsRewardLevel;
    /// GameMgr.UseCannonOpenFire(point): pays the shot and hands the point to the cannon.
    /// Unset, TouchMgr hands the point to the cannon itself (refused while it is turning).
    std::function<void(const glm::vec3&)> UseCannonOpenFire;
    /// GameMgr.CreateRandomReward: opens a random reward after a random-reward obstacle.
    std::function<void()> CreateRandomReward;
    /// GameMgr.FeverCollectCoinValue += v.
    std::function<void(const engine::BigInteger&)> AddFeverCollectCoin;
    /// GameMgr.FeverCollectMoneyValue += v (dollars).
    std::function<void(float)> AddFeverCollectMoney;
    /// GameMgr.pa: the holder of splinters, outside the level. Unset (or null), splinters go
    /// under the scene object named "SplitParent", else to the scene root.
    std::function<engine::GameObject*()> SplinterParent;
    /// GameMgr.ReleaseSkilling := false (a skill has ended).
    std::function<void()> EndReleaseSkilling;
    /// GameMgr's cannon; unset (or null), the first cannon in the scene.
    std::function<CannonBase*()> CurCannon;
    /// Whether a level is loaded (the level mount has a child); unset reads true.
    std::function<bool()> HasLevelLoaded;

    // ---- Player profile (DataMgr) ----
    /// DataMgr.AlterUserEXPValue(v).
    std::function<void(float)> AlterUserEXPValue;
    /// DataMgr.AlterUserCoinValue(v).
    std::function<void(const engine::BigInteger&)> AlterUserCoinValue;
    /// DataMgr.AlterUserMoneyValue(v), dollars.
    std::function<void(float)> AlterUserMoneyValue;
    /// DataMgr.ChangeOpenFireCount(1) for every launched ball.
    std::function<void(int)> ChangeOpenFireCount;
    /// DataMgr.ChangeNormalObDropCount / ChangeCoinObDropCount / ChangeMoneyObDropCount.
    std::function<void(int)> ChangeNormalObDropCount;
    std::function<void(int)> ChangeCoinObDropCount;
    std::function<void(int)> ChangeMoneyObDropCount;
    /// DataMgr.GetBulletGrade.
    std::function<int()> GetBulletGrade;

    // ---- Audio (MusicMgr) ----
    /// MusicMgr.PlayEffect for a scene sound ("OpenFire", "ObHit", "ObReward", "ObSplintering",
    /// "ObExplosion", "ObSplinteringOther", "OpenBox").
    std::function<void(const std::string&)> PlaySceneSound;

    // ---- Reward effects overlay (UIEffectPanel) ----
    /// UIEffectPanel.SetRewardEffect(type, world position, rate, on arrival). Unset, the
    /// arrival action runs at once (the value is credited without the flight).
    std::function<void(ObstacleType, const glm::vec3&, int, std::function<void()>)> SetRewardEffect;
    /// UIEffectPanel.OutScreenSetRewardEffect(type, local position, rate, on arrival); unset
    /// as SetRewardEffect.
    std::function<void(ObstacleType, const glm::vec3&, int, std::function<void()>)>
        OutScreenSetRewardEffect;

    // ---- Reward calculations (ServerConfigCalc) ----
    /// ServerConfigCalc.GetRewardCoinValue.
    std::function<engine::BigInteger()> GetRewardCoinValue;
    /// ServerConfigCalc.GetRewardMoneyValue, in hundredths of a dollar.
    std::function<float()> GetRewardMoneyValue;

    // ---- Wrappers with the unset rules above ----
    static PlayfieldHooks& Get();
    bool StartGame() const { return IsStartGame ? IsStartGame() : true; }
    bool StartFever() const { return IsStartFever ? IsStartFever() : false; }
    bool RewardLevel() const { return IsRewardLevel ? IsRewardLevel() : false; }
    bool LevelLoaded() const { return HasLevelLoaded ? HasLevelLoaded() : true; }
    int BulletGrade() const;
    void Exp(float v) const;
    void Coins(const engine::BigInteger& v) const;
    void Money(float v) const;
    void OpenFire(int n) const;
    void NormalDrop(int n) const;
    void CoinDrop(int n) const;
    void MoneyDrop(int n) const;
    engine::BigInteger RewardCoin() const;
    float RewardMoney() const;
    CannonBase* Cannon() const;

  private:
    /// The cannon found by the scene search when no CurCannon hook is set; searched again
    /// only once it is gone.
    mutable engine::Ref<CannonBase> foundCannon_;

  public:
    void Sound(const std::string& name) const;
    void Call(const char* name, const std::function<void()>& fn) const;
};
