#pragma once

#include <string>

namespace engine {

/// What went wrong with a request, in the words a player can be told.
enum class HttpFailure {
    /// The request succeeded.
    None,
    /// No answer came: the server was not found, refused the connection or could not be
    /// connected to in time.
    NoAnswer,
    /// The server answered with a status outside 200-299.
    ErrorStatus,
    /// The answer's body was longer than the client accepts.
    TooLarge,
    /// The server was reached but did not finish its answer in time.
    TimedOut,
};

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
    /// What went wrong; None when ok.
    HttpFailure failure = HttpFailure::NoAnswer;
};

}  // namespace engine
