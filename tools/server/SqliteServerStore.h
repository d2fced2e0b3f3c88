#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <string>

#include "ServerStore.h"

/// The server's tables in one SQLite file: the one-command default. One connection shared by
/// the HTTP worker threads under a mutex; WAL journal, a busy timeout and prepared statements
/// only. The schema version is the file's user_version.
class SqliteServerStore final : public ServerStore {
  public:
    /// The schema this build writes; a file with a newer one is refused.
    static constexpr int kSchemaVersion = 1;

    SqliteServerStore() = default;
    ~SqliteServerStore() override;
    SqliteServerStore(const SqliteServerStore&) = delete;
    SqliteServerStore& operator=(const SqliteServerStore&) = delete;

    /// Opens (creating with mode 0600 if needed) the database at `path` and creates or
    /// migrates its tables. Returns false with `error` set when the file cannot be used.
    bool Open(const std::string& path, std::string& error);

    /// The stored id, or the next free id (from 1) for a new key.
    StoreResult<std::int64_t> UserIdFor(const std::string& randomKey,
                                        const std::string& gameCode) override;
    StoreResult<> AddEvent(const EventReport& report, const std::string& receivedAt) override;
    std::string Describe() const override { return path_; }

  private:
    void Close();
    bool Migrate(std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string& error);

    std::mutex mutex_;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* findUser_ = nullptr;
    sqlite3_stmt* addUser_ = nullptr;
    sqlite3_stmt* addEvent_ = nullptr;
};
