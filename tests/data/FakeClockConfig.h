/*
 * Lets a test steer the clock settings and watch requests for interstitials. Each getter returns
 * the present value of its field, so a test can change a setting between two calls, or assign
 * nullopt to act out a missing one. The counter starts at zero and goes up by one per request,
 * with nothing put on screen.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/ClockConfig.h"

/// Clock-counter configuration a test sets directly.
class FakeClockConfig : public ClockConfig {
  public:
    std::optional<float> storeTimeN = 120.0f;
    std::optional<float> storeTimeM = 600.0f;
    std::optional<float> storeLimitTime = 300.0f;
    std::optional<float> flyTimeN = 60.0f;
    std::optional<float> flyTimeM = 300.0f;
    std::optional<int> interB2fCount = 3;
    std::optional<float> interB2fFreq = 20.0f;

    std::optional<float> StoreTimeN() const override { return storeTimeN; }
    std::optional<float> StoreTimeM() const override { return storeTimeM; }
    std::optional<float> StoreLimitTime() const override { return storeLimitTime; }
    std::optional<float> FlyTimeN() const override { return flyTimeN; }
    std::optional<float> FlyTimeM() const override { return flyTimeM; }
    std::optional<int> InterB2fCount() const override { return interB2fCount; }
    std::optional<float> InterB2fFreq() const override { return interB2fFreq; }
};

/// Counts the interstitials asked for.
class CountingInterstitial : public ReturnInterstitial {
  public:
    int shown = 0;
    void ShowInterStitialAd() override { ++shown; }
};
