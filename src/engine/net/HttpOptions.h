#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

/// Limits and identity shared by every request of one HttpClient.
struct HttpOptions {
    /// Longest wait for the TCP (and TLS) connection to be set up.
    std::chrono::milliseconds connectTimeout{5000};
    /// Longest time one whole request may take, connection included.
    std::chrono::milliseconds totalTimeout{15000};
    /// Largest response body accepted, in bytes; a longer one fails the request.
    std::size_t maxBodyBytes = 4 * 1024 * 1024;
    /// The User-Agent header sent with every request.
    std::string userAgent = "tumble";
};

}  // namespace engine
