#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

/// Extra key-value data sent with an ad load ({"UserId": "", ...}).
using AdExtra = std::map<std::string, std::string>;

/// What the ad network tells about the ad that is playing.
struct AdInfo {
    /// The id of the ad source (the network behind the mediation) that filled the ad.
    int adSourceId = 0;
    /// The ad source's name, for log lines.
    std::string networkName;
};

/// Receives the result of the ad network's initialisation.
class AdInitListener {
  public:
    virtual ~AdInitListener() = default;
    virtual void initSuccess() = 0;
    virtual void initFail(const std::string& message) = 0;
};

/// Receives the rewarded-video callbacks of one app, always on the main thread.
class RewardedVideoListener {
  public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoAdLoaded(const std::string& placement) = 0;
    virtual void onRewardedVideoAdLoadFail(const std::string& placement, const std::string& code,
                                           const std::string& message) = 0;
    virtual void onRewardedVideoAdPlayStart(const std::string& placement, const AdInfo& info) = 0;
    virtual void onRewardedVideoAdPlayEnd(const std::string& placement, const AdInfo& info) = 0;
    virtual void onRewardedVideoAdPlayClicked(const std::string& placement, const AdInfo& info) = 0;
    virtual void onRewardedVideoAdPlayFail(const std::string& placement, const std::string& code,
                                           const std::string& message) = 0;
    /// The video was closed; `isReward` tells whether it was watched to its reward.
    virtual void onRewardedVideoAdPlayClosed(const std::string& placement, bool isReward,
                                             const AdInfo& info) = 0;
    virtual void onReward(const std::string& placement, const AdInfo& info) = 0;
};

/// Receives the interstitial callbacks of one app, always on the main thread.
class InterstitialListener {
  public:
    virtual ~InterstitialListener() = default;
    virtual void onInterstitialAdLoad(const std::string& placement) = 0;
    virtual void onInterstitialAdLoadFail(const std::string& placement, const std::string& code,
                                          const std::string& message) = 0;
    virtual void onInterstitialAdShow(const std::string& placement, const AdInfo& info) = 0;
    virtual void onInterstitialAdClose(const std::string& placement, const AdInfo& info) = 0;
    virtual void onInterstitialAdClick(const std::string& placement, const AdInfo& info) = 0;
    virtual void onInterstitialAdStartPlayingVideo(const std::string& placement,
                                                   const AdInfo& info) = 0;
    virtual void onInterstitialAdEndPlayingVideo(const std::string& placement,
                                                 const AdInfo& info) = 0;
    virtual void onInterstitialAdFailedToPlayVideo(const std::string& placement,
                                                   const std::string& code,
                                                   const std::string& message) = 0;
    virtual void onInterstitialAdFailedToShow(const std::string& placement) = 0;
};

/// The ad mediation network as the game sees it: initialisation, one rewarded-video and one
/// interstitial placement kind, each with a listener, load, is-ready and show. Callbacks are
/// delivered on the main thread from update(), never from inside the call that caused them.
/// Listeners are not owned; their owner clears them (set...Listener(nullptr)) before it goes.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void setChannel(const std::string& channel) = 0;
    virtual void setSubChannel(const std::string& subChannel) = 0;
    virtual void setDebugLog(bool on) = 0;
    /// Starts the network with the app's id and key (a secret: never logged).
    virtual void init(const std::string& appId, const std::string& appKey,
                      AdInitListener* listener) = 0;

    virtual void setRewardedVideoListener(RewardedVideoListener* listener) = 0;
    virtual void loadRewardedVideo(const std::string& placement, const AdExtra& extra) = 0;
    virtual bool isRewardedVideoReady(const std::string& placement) const = 0;
    virtual void showRewardedVideo(const std::string& placement) = 0;

    virtual void setInterstitialListener(InterstitialListener* listener) = 0;
    virtual void loadInterstitial(const std::string& placement, const AdExtra& extra) = 0;
    virtual bool isInterstitialReady(const std::string& placement) const = 0;
    virtual void showInterstitial(const std::string& placement) = 0;

    /// Once per frame with the frame's unscaled seconds: delivers the callbacks that are due.
    virtual void update(float /*unscaledSeconds*/) {}

    /// Called with true when a shown ad takes the screen (the app goes to the background) and
    /// with false when it gives it back, as the platform reports such trips.
    void setAppPauseHandler(std::function<void(bool paused)> handler) {
        appPause_ = std::move(handler);
    }

  protected:
    void notifyAppPause(bool paused) const {
        if (appPause_) appPause_(paused);
    }

  private:
    std::function<void(bool)> appPause_;
};

}  // namespace engine
