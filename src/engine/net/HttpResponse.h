#pragma once

#include <string>

namespace engine {

/// The outcome of one finished HTTP request, handed to its completion callback.
struct HttpResponse {
    /// True when the transfer succeeded and the status is 200-299.
    bool ok = false;
    /// The HTTP status code, or 0 when no response arrived (refused, timed out, bad URL).
    long status = 0;
    /// The response body as received; empty after a transport failure.
    std::string body;
    /// Empty when ok; otherwise curl's message for a transport failure, or "HTTP <status>".
    std::string error;
};

}  // namespace engine
