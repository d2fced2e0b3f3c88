#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "EventReport.h"

/// The server's SQLite tables: `users` (one stable id per login randomKey) and `events` (one
/// row per event-log report). One connection shared by the HTTP worker threads under a mutex;
/// WAL journal, a busy timeout and prepared statements only.
class ServerStore {
  public:
    ServerStore() = default;
    ~ServerStore();
    ServerStore(const ServerStore&) = delete;
    ServerStore& operator=(const ServerStore&) = delete;

    /// Opens (creating with mode 0600 if needed) the database at `path` and its tables.
    /// Returns false with `error` set when the file cannot be opened or prepared.
    bool Open(const std::string& path, std::string& error);

    /// The user id of `randomKey`: the stored one, or the next free id (from 1) for a new key.
    /// Empty when the database fails (logged).
    std::optional<std::int64_t> UserIdFor(const std::string& randomKey,
                                          const std::string& gameCode);

    /// Appends one report stamped with `receivedAt` (UTC ISO-8601). False when it fails (logged).
    bool AddEvent(const EventReport& report, const std::string& receivedAt);

  private:
    void Close();
    bool Exec(const char* sql, std::string& error);
    bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string& error);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* findUser_ = nullptr;
    sqlite3_stmt* addUser_ = nullptr;
    sqlite3_stmt* addEvent_ = nullptr;
};
