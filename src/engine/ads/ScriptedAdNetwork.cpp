/*
 * Records what the game asks of an ad network and plays the network's side when told to. Loads and
 * shows append to public lists and remember the placement; the capitalised calls then set the
 * ready flags and run the listeners directly, before they return. The usual order is load,
 * VideoLoaded(), show, PlayVideo(), though nothing here enforces it. Each ad kind has one
 * remembered placement, so a callback names the one last loaded or shown.
 */
#include "engine/ads/ScriptedAdNetwork.h"

namespace engine {

void ScriptedAdNetwork::init(const std::string& id, const std::string& key,
                             AdInitListener* listener) {
    appId = id;
    appKey = key;
    initListener = listener;
    ++inits;
}

void ScriptedAdNetwork::loadRewardedVideo(const std::string& placement, const AdExtra& extra) {
    videoLoads.push_back(placement);
    videoLoadExtras.push_back(extra);
    lastVideoPlacement_ = placement;
}

void ScriptedAdNetwork::showRewardedVideo(const std::string& placement) {
    videoShows.push_back(placement);
    lastVideoPlacement_ = placement;
    // The ready flag drops here rather than in PlayVideo(), so the game sees the ad as spent while
    // it is still on screen.
    videoReady = false;
}

void ScriptedAdNetwork::loadInterstitial(const std::string& placement, const AdExtra& extra) {
    interstitialLoads.push_back(placement);
    interstitialLoadExtras.push_back(extra);
    lastInterstitialPlacement_ = placement;
}

void ScriptedAdNetwork::showInterstitial(const std::string& placement) {
    interstitialShows.push_back(placement);
    lastInterstitialPlacement_ = placement;
    interstitialReady = false;
}

void ScriptedAdNetwork::VideoLoaded() {
    videoReady = true;
    if (videoListener) videoListener->onRewardedVideoAdLoaded(lastVideoPlacement_);
}

void ScriptedAdNetwork::VideoLoadFailed(const std::string& code, const std::string& message) {
    videoReady = false;
    if (videoListener) videoListener->onRewardedVideoAdLoadFail(lastVideoPlacement_, code, message);
}

void ScriptedAdNetwork::PlayVideo(bool watched, AdInfo info) {
    // A copy, because a handler may load or show another placement in the middle of the sequence,
    // and the later callbacks must still name this one.
    const std::string p = lastVideoPlacement_;
    if (videoListener) videoListener->onRewardedVideoAdPlayStart(p, info);
    notifyAppPause(true);
    if (watched && videoListener) {
        videoListener->onRewardedVideoAdPlayEnd(p, info);
        videoListener->onReward(p, info);
    }
    notifyAppPause(false);
    if (videoListener) videoListener->onRewardedVideoAdPlayClosed(p, watched, info);
}

void ScriptedAdNetwork::VideoPlayFailed() {
    if (videoListener) videoListener->onRewardedVideoAdPlayFail(lastVideoPlacement_, "2003", "x");
}

void ScriptedAdNetwork::InterstitialLoaded() {
    interstitialReady = true;
    if (interstitialListener)
        interstitialListener->onInterstitialAdLoad(lastInterstitialPlacement_);
}

void ScriptedAdNetwork::PlayInterstitial() {
    const std::string p = lastInterstitialPlacement_;
    if (interstitialListener) interstitialListener->onInterstitialAdShow(p, AdInfo{});
    notifyAppPause(true);
    notifyAppPause(false);
    if (interstitialListener) interstitialListener->onInterstitialAdClose(p, AdInfo{});
}

}  // namespace engine
