#pragma once

#include <optional>
#include <string>

/// One event-log report as the game posted it. Absent optional fields stay empty (stored as
/// NULL); present ones are kept byte for byte.
struct EventReport {
    std::string gameCode;                ///< the game's five-digit code; always present
    std::optional<std::string> userId;   ///< server user id, empty text before the first login
    std::optional<std::string> version;  ///< the app's version string
    std::optional<std::string> channel;  ///< distribution channel, e.g. "GooglePlay"
    std::string operateId;               ///< four-digit event id; always present
    std::optional<std::string> params1;  ///< event parameter; left out by many events
    std::optional<std::string> params2;  ///< the player's money as text
    std::optional<std::string> params3;  ///< the player's coins as text
};
