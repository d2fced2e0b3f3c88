#pragma once

#include <memory>
#include <string>

#include "PgConnectionPool.h"
#include "ServerStore.h"

/// The server's tables in a PostgreSQL database, so that any number of tumble-server
/// instances share them. A login is one atomic insert-or-select on the unique random_key,
/// committed to disk before it answers; a report is one INSERT in its own transaction,
/// committed without waiting for the disk. The schema version is the single row of
/// `schema_version`; start-up creates or migrates the tables under an advisory lock, so
/// instances starting together do not race.
class PostgresServerStore final : public ServerStore {
  public:
    /// The schema this build writes; a database with a newer one is refused.
    static constexpr int kSchemaVersion = 1;
    /// Connections kept by one instance at most.
    static constexpr std::size_t kMaxConnections = 16;

    /// Checks `conninfo` (a libpq URI or key=value string), connects, and creates or
    /// migrates the tables. Null with a one-line `error` when any of that fails.
    static std::unique_ptr<PostgresServerStore> Open(const std::string& conninfo,
                                                     std::string& error);

    StoreResult<std::int64_t> UserIdFor(const std::string& randomKey,
                                        const std::string& gameCode) override;
    StoreResult<> AddEvent(const EventReport& report, const std::string& receivedAt) override;
    std::string Describe() const override { return description_; }

  private:
    PostgresServerStore(const std::string& conninfo, std::string description);

    std::string description_;
    PgConnectionPool pool_;
};
