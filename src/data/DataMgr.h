#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSeams.h"
#include "data/ProfileConfig.h"
#include "data/UserData.h"
#include "engine/scene/Singleton.h"
#include "engine/text/BigInteger.h"

class UIMyPrize;

/// Owner of the player profile. Loads it from the preference store once the server
/// configuration is known (DataMgrStart), changes it only through the operations below (each
/// clamps, writes its key at once and announces the change on the event bus), saves the
/// whole profile when the app goes to the background, and saves the lifetime counters every
/// 10 seconds. It answers the playfield's profile seam (PlayfieldProfile); what it asks of the
/// game flow, the forms, the clock counters and the reporter goes through GameSeams.
class DataMgr : public engine::MonoSingleton<DataMgr>, public PlayfieldProfile {
  public:
    static constexpr const char* kTypeName = "DataMgr";

    /// The configuration limits the profile applies (not owned; set by the configuration's
    /// owner). Without it, changes that need a limit are refused with a log line.
    void SetProfileConfig(const ProfileConfig* config) { config_ = config; }

    // ---- Start and the app's background/foreground trips ----
    /// Creates the profile, reads it from the store, starts the run (the game flow's GameMgrStart)
    /// and the 10-second counter save. Once per run.
    void DataMgrStart();
    /// The profile load of DataMgrStart.
    void ReadUserLocalData();
    /// Writes the whole profile and the background time stamps.
    void SetUserAllDataLocal();
    /// The app's pause notification: paused retries a save file that could not be opened,
    /// saves the profile, reports the counters and syncs the store; not paused runs the
    /// foreground recomputation.
    void OnApplicationPause(bool paused);
    /// Whether the profile exists (DataMgrStart has run).
    bool HasProfile() const { return Data != nullptr; }

    // ---- Currencies, experience and stocks ----
    /// Coins += v; a result of 0 or less is 0.
    void AlterUserCoinValue(const engine::BigInteger& v) override;
    /// Coins; 0 before the profile exists.
    engine::BigInteger GetCoinValue() const;
    /// Money += v (dollars); 0 or less is 0; then rounded to 7 significant digits.
    void AlterUserMoneyValue(float v) override;
    /// Money in dollars; 0 before the profile exists.
    float GetMoneyValue() const;
    /// Bullets += n, clamped to 0 ... MaxBulletCount.
    void AlterUserBulletCount(int n);
    int GetBulletCount() const;
    /// Experience += v, clamped to 0 ... fever_exp; a full bar starts fever (or makes it wait
    /// for the pop-ups to close) and empties the bar.
    void AlterUserEXPValue(float v) override;
    float GetExpValue() const;
    /// Cannon grade += n (below 2 becomes 1), then the cannon is reloaded.
    void AlterUserCannonGrade(int n);
    /// Ball grade += n (below 2 becomes 1).
    void AlterUserBulletGrade(int n);
    int GetCannonGrade() const;
    int GetBulletGrade() const override;
    /// Sets (not adds) LastRewardLevelCount.
    void AlterUserLastRewardLevelCount(int n);
    /// Sets (not adds) the skill charge; ignored while a reward level runs.
    void AlterUserLastReleaseSkillThrowBulletCount(int n);
    /// Shop money purchases += n, capped at store_dollar_limit.
    void AlterClickExchangeMoneyCount(int n);
    /// Shop fragment purchases += n, capped at store_fragment_limit.
    void AlterClickExchangeFragmentCount(int n);
    /// Scratch cards += n, clamped to 0 ... scratch_limit.
    void SetGuaGuaCount(int n);
    /// Turntable spins += n, clamped to 0 ... slot_limit.
    void SetTurnTableCount(int n);
    int GetGuaGuaCount() const;
    int GetTurnTableCount() const;
    int GetClickExchangeMoneyCount() const;
    int GetClickExchangeFragmentCount() const;
    int GetLastRewardLevelCount() const;
    int GetLastReleaseSkillThrowBulletCount() const;
    /// 1 when the store already held a profile at load time.
    int GetOldPlayerTag() const { return IsOldPlayer; }

    // ---- Lifetime counters (saved by the 10-second routine) ----
    void ChangeOpenFireCount(int n) override { OpenFireCount += n; }
    void ChangeNormalObDropCount(int n) override { NormalObDropCount += n; }
    void ChangeCoinObDropCount(int n) override { CoinObDropCount += n; }
    void ChangeMoneyObDropCount(int n) override { MoneyObDropCount += n; }
    /// Writes the four lifetime counters as big integer text.
    void SaveLifetimeCounters();

    // ---- Prize collections ----
    /// The eight collections, slot i holding kind i + 1 (empty before the profile exists).
    std::vector<engine::Ref<UIMyPrize>> GetFragmentPrize() const;
    /// Replaces the array (no save).
    void SetFragmentPrize(std::vector<engine::Ref<UIMyPrize>> entries);
    /// New entries of kinds 1 ... 8 with counts[i] (no save).
    void SetFragmentPrize(const std::vector<float>& counts);
    /// Adds `count` to the slot holding that very entry (if any), then saves all counts.
    void SetSingleFragmentPrize(UIMyPrize* entry, float count);
    /// New entries of kinds 1 ... 8 with count 0, saved.
    void ResetFragmentPrize();
    /// Keeps `entries` and writes their eight counts in slot order.
    void SaveFragmentCount(std::vector<engine::Ref<UIMyPrize>> entries);

    // ---- State read and set by the clock counters and the ad manager ----
    /// 1 when the store already held a profile at load time, else 0 (kept for the run).
    int IsOldPlayer = 0;
    /// Seconds the app spent in the background before the last return.
    int LastOpenAppSecondInterval = 0;
    /// Set by the first profile load; gates the clock logic.
    bool IsReadLocalData = false;
    engine::BigInteger OpenFireCount = 0;
    engine::BigInteger NormalObDropCount = 0;
    engine::BigInteger CoinObDropCount = 0;
    engine::BigInteger MoneyObDropCount = 0;
    int EnterGameCountFromBackGround = 0;
    bool IsBiggerLimitTime = true;
    /// Marks the current trip to the background as caused by an ad.
    bool AdEnterAppBackGround = false;
    bool ExchangeStoreIsReset = false;
    /// Exchange-shop and flying-bonus targets, seconds.
    float OpenExchangeTimer = 0.0f;
    float CloseExchangeTimer = 0.0f;
    float CurrentApearFlyBirdTime = 0.0f;
    int SignDayCount = 0;
    bool IsCanSign = false;

  private:
    engine::Routine CounterSaveRoutine();
    /// Tells the player once (a tip) when the preference store cannot save.
    void CheckSaveProblem();
    /// The profile, or null after a log line naming `op`.
    UserData* Profile(const char* op) const;
    const ProfileConfig* Config(const char* op) const;
    UIMyPrize* NewPrizeEntry();
    void Send(const char* event) const;
    /// A stored big integer text; empty is 0; a bad text is logged and read as 0.
    static engine::BigInteger ReadBigInteger(const char* key);

    std::shared_ptr<UserData> Data;
    const ProfileConfig* config_ = nullptr;
    bool started_ = false;
    bool barePrizeLogged_ = false;
};
