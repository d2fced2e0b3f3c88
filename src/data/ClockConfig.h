#pragma once

#include <optional>

/// The server configuration values the clock counters read, at each use. Each reader returns
/// nullopt when its value is missing or does not parse (and the owner logs it).
class ClockConfig {
  public:
    virtual ~ClockConfig() = default;
    /// store_time_n: seconds before the shop first opens.
    virtual std::optional<float> StoreTimeN() const = 0;
    /// store_time_m: seconds the shop stays closed between two openings.
    virtual std::optional<float> StoreTimeM() const = 0;
    /// store_limit_time: seconds the shop stays open.
    virtual std::optional<float> StoreLimitTime() const = 0;
    /// fly_time_n: seconds before the first flying bonus.
    virtual std::optional<float> FlyTimeN() const = 0;
    /// fly_time_m: seconds between two flying bonuses.
    virtual std::optional<float> FlyTimeM() const = 0;
    /// inter_b2f_count: own returns from the background per interstitial.
    virtual std::optional<int> InterB2fCount() const = 0;
    /// inter_b2f_freq: seconds (plus 10) after an interstitial during which returns don't count.
    virtual std::optional<float> InterB2fFreq() const = 0;
};

/// What the clock counters ask of the ad manager: one interstitial for a return from the
/// background.
class ReturnInterstitial {
  public:
    virtual ~ReturnInterstitial() = default;
    virtual void ShowInterStitialAd() = 0;
};
