#pragma once

#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"

namespace engine {

/// An ad network for tests: it records every call, reports ready only what the test made
/// ready, and sends a callback only when the test says so (at once, on the calling thread,
/// which is the main thread). Showing takes the ready ad and records the show; the test then
/// plays it to its end (or not) with the calls below.
class ScriptedAdNetwork final : public AdNetwork {
  public:
    void setChannel(const std::string& c) override { channel = c; }
    void setSubChannel(const std::string& c) override { subChannel = c; }
    void setDebugLog(bool on) override { debugLog = on; }
    void init(const std::string& id, const std::string& key, AdInitListener* listener) override;

    void setRewardedVideoListener(RewardedVideoListener* l) override { videoListener = l; }
    void loadRewardedVideo(const std::string& placement, const AdExtra& extra) override;
    bool isRewardedVideoReady(const std::string&) const override { return videoReady; }
    void showRewardedVideo(const std::string& placement) override;

    void setInterstitialListener(InterstitialListener* l) override { interstitialListener = l; }
    void loadInterstitial(const std::string& placement, const AdExtra& extra) override;
    bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
    void showInterstitial(const std::string& placement) override;

    // ---- What the test makes happen ----
    /// A video load finished: ready and onRewardedVideoAdLoaded.
    void VideoLoaded();
    /// A video load failed: onRewardedVideoAdLoadFail(code, message).
    void VideoLoadFailed(const std::string& code = "4001", const std::string& message = "no fill");
    /// The shown video plays: start, then (when `watched`) end and reward, then the app's trip
    /// to the background and back, then closed with `watched` as its reward flag.
    void PlayVideo(bool watched, AdInfo info = {});
    /// The shown video fails to play.
    void VideoPlayFailed();
    /// An interstitial load finished: ready and onInterstitialAdLoad.
    void InterstitialLoaded();
    /// The shown interstitial is seen and closed (with the trip to the background and back).
    void PlayInterstitial();

    // ---- What the game did ----
    std::string channel, subChannel, appId, appKey;
    bool debugLog = false;
    int inits = 0;
    std::vector<std::string> videoLoads;         ///< placements, one per load call
    std::vector<AdExtra> videoLoadExtras;        ///< the extra maps of those calls
    std::vector<std::string> videoShows;         ///< placements, one per show call
    std::vector<std::string> interstitialLoads;  ///< placements, one per load call
    std::vector<AdExtra> interstitialLoadExtras;
    std::vector<std::string> interstitialShows;

    bool videoReady = false;
    bool interstitialReady = false;
    AdInitListener* initListener = nullptr;
    RewardedVideoListener* videoListener = nullptr;
    InterstitialListener* interstitialListener = nullptr;

  private:
    std::string lastVideoPlacement_, lastInterstitialPlacement_;
};

}  // namespace engine
