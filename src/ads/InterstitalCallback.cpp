/*
 * Logs every interstitial event and forwards loading, showing and closing to the ad manager. The
 * manager is not stored: each of those three events goes to whatever Instance() returns at that
 * moment. The failure, click and video events stop at the log.
 */
#include "ads/InterstitalCallback.h"

#include <spdlog/spdlog.h>

#include "ads/ADManager.h"

void InterstitalCallback::onInterstitialAdLoad(const std::string& placement) {
    spdlog::info("interstitial {} loaded", placement);
    // Instance() can be null, and then the event is logged and otherwise dropped; nothing here
    // keeps it for a manager that appears later.
    if (ADManager* ads = ADManager::Instance()) ads->OnInterstitialLoaded();
}

// The manager is not told of a failed load; the code and message go no further than the log line.
void InterstitalCallback::onInterstitialAdLoadFail(const std::string& placement,
                                                   const std::string& code,
                                                   const std::string& message) {
    spdlog::info("interstitial {} failed to load: {} {}", placement, code, message);
}

void InterstitalCallback::onInterstitialAdShow(const std::string& placement,
                                               const engine::AdInfo&) {
    spdlog::info("interstitial {} shown", placement);
    if (ADManager* ads = ADManager::Instance()) ads->OnInterstitialShown();
}

void InterstitalCallback::onInterstitialAdClose(const std::string& placement,
                                                const engine::AdInfo&) {
    spdlog::info("interstitial {} closed", placement);
    if (ADManager* ads = ADManager::Instance()) ads->OnInterstitialClosed();
}

void InterstitalCallback::onInterstitialAdClick(const std::string& placement,
                                                const engine::AdInfo&) {
    spdlog::info("interstitial {} clicked", placement);
}

void InterstitalCallback::onInterstitialAdStartPlayingVideo(const std::string& placement,
                                                            const engine::AdInfo&) {
    spdlog::info("interstitial {} video starts", placement);
}

void InterstitalCallback::onInterstitialAdEndPlayingVideo(const std::string& placement,
                                                          const engine::AdInfo&) {
    spdlog::info("interstitial {} video ends", placement);
}

void InterstitalCallback::onInterstitialAdFailedToPlayVideo(const std::string& placement,
                                                            const std::string& code,
                                                            const std::string& message) {
    spdlog::info("interstitial {} video failed: {} {}", placement, code, message);
}

// Only the placement is given here, so unlike the load and video failures the log line carries no
// reason.
void InterstitalCallback::onInterstitialAdFailedToShow(const std::string& placement) {
    spdlog::info("interstitial {} failed to show", placement);
}
