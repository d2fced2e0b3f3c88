#pragma once

#include <functional>

namespace engine {
class HttpClient;
}

namespace testsupport {

/// Polls `client` with short sleeps until `done()` holds or about `maxIterations` polls have
/// passed (5 ms apart). Returns whether `done()` held.
bool PollUntil(engine::HttpClient& client, const std::function<bool()>& done,
               int maxIterations = 2000);

}  // namespace testsupport
