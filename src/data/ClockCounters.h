#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "core/GameSeams.h"
#include "engine/scene/Singleton.h"

class ClockConfig;
class DataMgr;
class ReturnInterstitial;

/// The wall-clock counters of the profile: bullets earned while away, the interstitial after
/// a number of returns from the background, the exchange shop's and the flying bonus's
/// targets across restarts, and the daily sign-in series. Everything is computed from
/// date-time texts in the preference store against the scene's wall clock, so a test moves
/// time by hours and days. It writes its results into DataMgr's fields, which the HUD counts
/// against. It answers the profile's clock seam (ProfileClock).
class ClockCounters : public engine::MonoSingleton<ClockCounters>, public ProfileClock {
  public:
    static constexpr const char* kTypeName = "ClockCounters";
    /// Seconds away per refilled bullet.
    static constexpr int kSecondsPerBullet = 5;
    /// The sign-in series: days 1 to 7 are offered.
    static constexpr int kSignDays = 7;

    /// The configuration it reads (not owned). Without it the schedules keep their targets.
    void SetConfig(const ClockConfig* config) { config_ = config; }
    /// Where interstitials go (not owned). Without it a due interstitial is logged only.
    void SetInterstitial(ReturnInterstitial* ads) { ads_ = ads; }

    /// The return to the foreground, in its order: offline refill, interstitial on return,
    /// shop schedule, flying-bonus schedule.
    void OnForegroundReturn() override;

    /// Seconds since the last trip to the background ("OpenAppTime") into
    /// LastOpenAppSecondInterval; once the profile is loaded, one bullet per 5 whole seconds.
    void CalcBulletCountOutLine();
    /// Counts own returns; at inter_b2f_count asks for an interstitial and stops counting for
    /// inter_b2f_freq + 10 seconds.
    void CalcCountShowInterAd();
    /// The shop's open and close targets (OpenExchangeTimer, CloseExchangeTimer), lowered by
    /// the time spent away.
    void CalcLastExchangeStoreShowTime() override;
    /// The flying bonus's target (CurrentApearFlyBirdTime).
    void CalcFlyBirdTime() override;
    /// The daily sign-in (SignDayCount, IsCanSign), once per profile load. Days are calendar
    /// dates in local time.
    void SignCalc() override;

    /// Whole seconds between now and a stored local date-time text, either way round; nullopt
    /// (logged) for a text that does not parse.
    std::optional<long long> ElapsedSince(const std::string& stored, const char* key) const;

  private:
    engine::Routine LimitTimeRoutine(float seconds);
    std::time_t Now() const;
    std::string NowText() const;

    const ClockConfig* config_ = nullptr;
    ReturnInterstitial* ads_ = nullptr;
};
