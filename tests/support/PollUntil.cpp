/*
 * Drives an HTTP client by alternating its polls with a completion check.
 */
#include "support/PollUntil.h"

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"

namespace testsupport {

bool PollUntil(engine::HttpClient& client, const std::function<bool()>& done, int maxIterations) {
    for (int i = 0; i < maxIterations; ++i) {
        client.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Catches a condition that came true during the last sleep.
    return done();
}

}  // namespace testsupport
