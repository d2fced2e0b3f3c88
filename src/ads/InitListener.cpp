/*
 * Logs whether the ad network's initialisation succeeded, or the message it failed with.
 */
#include "ads/InitListener.h"

#include <spdlog/spdlog.h>

void InitListener::initSuccess() {
    spdlog::info("ad network initialised");
}

void InitListener::initFail(const std::string& message) {
    spdlog::warn("ad network initialisation failed: {}", message);
}
