/*
 * Declares the receiver for the events of an interstitial ad, from loading through showing, video
 * and click to closing. It adds no fields, so no event can depend on an earlier one through this
 * object; placements are told apart by the name in each call.
 */
#pragma once

#include "engine/ads/AdNetwork.h"

/// The ad network's interstitial callbacks, handed to the ad manager of the scene.
class InterstitalCallback final : public engine::InterstitialListener {
  public:
    void onInterstitialAdLoad(const std::string& placement) override;
    void onInterstitialAdLoadFail(const std::string& placement, const std::string& code,
                                  const std::string& message) override;
    void onInterstitialAdShow(const std::string& placement, const engine::AdInfo& info) override;
    void onInterstitialAdClose(const std::string& placement, const engine::AdInfo& info) override;
    void onInterstitialAdClick(const std::string& placement, const engine::AdInfo& info) override;
    void onInterstitialAdStartPlayingVideo(const std::string& placement,
                                           const engine::AdInfo& info) override;
    void onInterstitialAdEndPlayingVideo(const std::string& placement,
                                         const engine::AdInfo& info) override;
    // Like a failed load, this brings a code and a message as text instead of an AdInfo.
    void onInterstitialAdFailedToPlayVideo(const std::string& placement, const std::string& code,
                                           const std::string& message) override;
    void onInterstitialAdFailedToShow(const std::string& placement) override;
};
