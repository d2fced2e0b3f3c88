#pragma once

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ServerStore.h"

/// libpq connections to one database, shared by the HTTP worker threads. Connections open on
/// demand up to a limit and are kept for reuse. When the database cannot be reached every
/// caller gets the reason at once (no waiting on a dead server); the outage is logged once
/// and a new connection is tried at most every kRetryPause until one succeeds.
class PgConnectionPool {
  public:
    /// Prepares what a fresh connection needs (statements); false with `error` set on failure.
    using Setup = std::function<bool(PGconn*, std::string& error)>;

    /// Pause between connection attempts while the database is unreachable.
    static constexpr std::chrono::milliseconds kRetryPause{200};
    /// Longest wait for a free connection when all are in use.
    static constexpr std::chrono::seconds kBusyWait{5};

    /// `conninfo` is a libpq URI or key=value string (unset parts from PG* variables).
    PgConnectionPool(std::string conninfo, std::size_t limit, Setup setup);
    ~PgConnectionPool();
    PgConnectionPool(const PgConnectionPool&) = delete;
    PgConnectionPool& operator=(const PgConnectionPool&) = delete;

    /// One borrowed connection; goes back to the pool (or is closed when lost) on destruction.
    class Lease {
      public:
        Lease() = default;
        Lease(Lease&& other) noexcept;
        Lease& operator=(Lease&& other) noexcept;
        ~Lease();
        PGconn* get() const { return conn_; }

      private:
        friend class PgConnectionPool;
        Lease(PgConnectionPool* pool, PGconn* conn, unsigned generation)
            : pool_(pool), conn_(conn), generation_(generation) {}
        void Release();
        PgConnectionPool* pool_ = nullptr;
        PGconn* conn_ = nullptr;
        unsigned generation_ = 0;
    };

    /// A ready connection, or the reason none can be had.
    StoreResult<Lease> Acquire();

    /// Opens one connection now, for the start-up check and the schema. Null with `error`
    /// (libpq's first line) when it fails. The caller owns it (PQfinish).
    PGconn* Connect(std::string& error) const;

    /// A call on `lease` failed with `reason`. When its connection was lost every kept
    /// connection is dropped, as they lead to the same server. Logs only the first failure of
    /// an outage.
    void Failed(Lease& lease, const std::string& reason);

    /// A call succeeded: ends an outage (logged once).
    void Succeeded();

  private:
    void Return(PGconn* conn, unsigned generation);

    const std::string conninfo_;
    const std::size_t limit_;
    const Setup setup_;

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<PGconn*> idle_;
    std::size_t open_ = 0;      ///< idle plus leased connections
    unsigned generation_ = 0;   ///< bumped when the server is lost; older ones are closed
    bool failing_ = false;      ///< inside an outage (already logged)
    std::string outageReason_;  ///< what the outage's callers are told
    std::chrono::steady_clock::time_point nextAttempt_{};
    std::chrono::steady_clock::time_point outageStart_{};
};

/// libpq's message cut to its first line (they end with a newline, some have a second
/// DETAIL or HINT line).
std::string FirstLine(const char* message);
