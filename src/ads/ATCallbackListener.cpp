/*
 * Passes the network's rewarded-video reports on to the ad manager, writing each to the log first.
 * The manager is looked up through ADManager::Instance() at the time of the report, so the
 * listener holds no pointer to it and a report without a manager ends at the log line. Load
 * results open or delay further requests, and the close report carries the reward decision.
 */
#include "ads/ATCallbackListener.h"

#include <spdlog/spdlog.h>

#include "ads/ADManager.h"

void ATCallbackListener::onRewardedVideoAdLoaded(const std::string& placement) {
    spdlog::info("rewarded video {} loaded", placement);
    if (ADManager* ads = ADManager::Instance()) ads->loadSuccess();
}

void ATCallbackListener::onRewardedVideoAdLoadFail(const std::string& placement,
                                                   const std::string& code,
                                                   const std::string& message) {
    spdlog::info("rewarded video {} failed to load: {} {}", placement, code, message);
    // Both parts travel as one text, for example code "12" and message "timeout" as "12:timeout";
    // the manager only logs it.
    if (ADManager* ads = ADManager::Instance()) ads->loadFail(code + ":" + message);
}

void ATCallbackListener::onRewardedVideoAdPlayStart(const std::string& placement,
                                                    const engine::AdInfo& info) {
    spdlog::info("rewarded video {} starts (source {})", placement, info.adSourceId);
    if (ADManager* ads = ADManager::Instance()) ads->OnVideoPlayStart(info);
}

// Log only: reaching the end does not pay the player, since the payout waits for the close report.
void ATCallbackListener::onRewardedVideoAdPlayEnd(const std::string& placement,
                                                  const engine::AdInfo&) {
    spdlog::info("rewarded video {} played to its end", placement);
}

void ATCallbackListener::onRewardedVideoAdPlayClicked(const std::string& placement,
                                                      const engine::AdInfo&) {
    spdlog::info("rewarded video {} clicked", placement);
}

void ATCallbackListener::onRewardedVideoAdPlayFail(const std::string& placement,
                                                   const std::string& code,
                                                   const std::string& message) {
    spdlog::info("rewarded video {} failed to play: {} {}", placement, code, message);
    if (ADManager* ads = ADManager::Instance()) ads->OnVideoPlayFail();
}

void ATCallbackListener::onRewardedVideoAdPlayClosed(const std::string& placement, bool isReward,
                                                     const engine::AdInfo&) {
    spdlog::info("rewarded video {} closed (reward: {})", placement, isReward);
    // isReward decides whether the stored success action runs; the manager loads the next video in
    // both cases.
    if (ADManager* ads = ADManager::Instance()) ads->OnVideoClosed(isReward);
}

// Does not run the success action, so the reward is not paid twice when the close report follows.
void ATCallbackListener::onReward(const std::string& placement, const engine::AdInfo&) {
    spdlog::info("rewarded video {} earned its reward", placement);
    if (ADManager* ads = ADManager::Instance()) ads->isLeave = false;
}
