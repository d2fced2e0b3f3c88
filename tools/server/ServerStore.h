#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "EventReport.h"

/// What a store call gives back: the value, or the one-line reason the database could not
/// serve it (the server answers 503 with it).
template <typename T = std::monostate>
struct StoreResult {
    std::optional<T> value;  ///< set on success
    std::string reason;      ///< why not, when `value` is empty

    explicit operator bool() const { return value.has_value(); }
    static StoreResult Failed(std::string why) { return {std::nullopt, std::move(why)}; }
};

/// Where the logins and the event log live: the `users` table (one stable id per login
/// randomKey) and the `events` table (one row per event-log report, the same columns and
/// text values in every back end). Safe to call from many HTTP worker threads at once.
class ServerStore {
  public:
    virtual ~ServerStore() = default;

    /// The user id of `randomKey`: the stored one, or a new one for a key never seen. The
    /// same key always gets the same id, also when several servers share the database.
    virtual StoreResult<std::int64_t> UserIdFor(const std::string& randomKey,
                                                const std::string& gameCode) = 0;

    /// Appends one report stamped with `receivedAt` (UTC ISO-8601): the whole row or nothing.
    virtual StoreResult<> AddEvent(const EventReport& report, const std::string& receivedAt) = 0;

    /// The database for log lines, with any password left out.
    virtual std::string Describe() const = 0;

    /// Opens the store `db` names (see StoreTarget) and creates or migrates its tables.
    /// Null, with a one-line `error`, when it cannot be used.
    static std::unique_ptr<ServerStore> Open(const std::string& db, std::string& error);
};
