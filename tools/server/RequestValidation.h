#pragma once

#include <httplib.h>

#include <cstddef>
#include <optional>
#include <string>

#include "EventReport.h"

/// Longest accepted field (name or value, after URL decoding), in bytes.
inline constexpr std::size_t kMaxFieldBytes = 1024;
/// Longest accepted request body, in bytes.
inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;

/// Either a checked value or the one-line reason it was refused.
template <typename T>
struct Validated {
    std::optional<T> value;  ///< set when the request is acceptable
    std::string reason;      ///< why it is not, when `value` is empty
};

/// The login query the server uses: the device's installation key and the game.
struct LoginRequest {
    std::string randomKey;  ///< the installation's own random user key
    std::string gameCode;   ///< may be empty
};

/// Checks the query of a login request: a non-empty "randomKey" and no field over the limit
/// or other than UTF-8 text without NUL.
Validated<LoginRequest> ValidateLogin(const httplib::Params& query);

/// Checks the form of an event-log post: "gameCode" and "operateId" present and non-empty, no
/// field over the limit or other than UTF-8 text without NUL, no known field twice. Unknown
/// fields are ignored.
Validated<EventReport> ValidateReport(const httplib::Params& form);

/// Splits an application/x-www-form-urlencoded body into decoded fields.
httplib::Params ParseFormBody(const std::string& body);
