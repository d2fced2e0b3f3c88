/*
 * Declares the receiver for rewarded-video events: load, play, click, close and reward each arrive
 * as a separate call naming the placement. The class adds no fields, so anything that must be
 * remembered from one call to the next has to be kept outside it.
 */
#pragma once

#include "engine/ads/AdNetwork.h"

/// The ad network's rewarded-video callbacks, handed to the ad manager of the scene.
class ATCallbackListener final : public engine::RewardedVideoListener {
  public:
    void onRewardedVideoAdLoaded(const std::string& placement) override;
    void onRewardedVideoAdLoadFail(const std::string& placement, const std::string& code,
                                   const std::string& message) override;
    void onRewardedVideoAdPlayStart(const std::string& placement,
                                    const engine::AdInfo& info) override;
    void onRewardedVideoAdPlayEnd(const std::string& placement,
                                  const engine::AdInfo& info) override;
    void onRewardedVideoAdPlayClicked(const std::string& placement,
                                      const engine::AdInfo& info) override;
    void onRewardedVideoAdPlayFail(const std::string& placement, const std::string& code,
                                   const std::string& message) override;
    // A reward is visible both in isReward here and in onReward, so code that pays in both could
    // pay twice.
    void onRewardedVideoAdPlayClosed(const std::string& placement, bool isReward,
                                     const engine::AdInfo& info) override;
    void onReward(const std::string& placement, const engine::AdInfo& info) override;
};
