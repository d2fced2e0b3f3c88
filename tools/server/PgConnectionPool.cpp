/*
 * Lends out database connections and remembers outages. Acquire reuses an idle connection, waits
 * when the limit is reached, or opens a new one outside the lock; the lease hands it back through
 * Return. Failed begins an outage and Succeeded ends it. A generation number marks connections
 * from before a loss, so that they are closed on return instead of being reused.
 */
#include "PgConnectionPool.h"

#include <poll.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

/// An idle connection has nothing to read; anything there (the server's "terminating
/// connection" notice, end of file) means the server has dropped it.
bool StillOpen(PGconn* conn) {
    if (PQstatus(conn) != CONNECTION_OK) return false;
    pollfd ready{PQsocket(conn), POLLIN, 0};
    return poll(&ready, 1, 0) == 0;
}

}  // namespace

std::string FirstLine(const char* message) {
    std::string text = message != nullptr ? message : "";
    const auto end = text.find('\n');
    if (end != std::string::npos) text.resize(end);
    // Drops the severity with its colon and two spaces, eight characters in both cases.
    if (text.rfind("FATAL:  ", 0) == 0 || text.rfind("ERROR:  ", 0) == 0) text.erase(0, 8);
    return text.empty() ? "unknown database error" : text;
}

PgConnectionPool::PgConnectionPool(std::string conninfo, std::size_t limit, Setup setup)
    : conninfo_(std::move(conninfo)), limit_(limit), setup_(std::move(setup)) {}

PgConnectionPool::~PgConnectionPool() {
    // Closes idle connections only. A lease keeps a raw pointer to the pool, so it must be gone
    // before this runs.
    for (PGconn* conn : idle_) PQfinish(conn);
}

PGconn* PgConnectionPool::Connect(std::string& error) const {
    // A dead host must not hold a request for libpq's default of forever (connecting) or
    // the system's TCP retry time (a query sent into a vanished network); the connection
    // string or PGCONNECT_TIMEOUT may still set other bounds (later values win).
    const bool timeoutFromEnv = std::getenv("PGCONNECT_TIMEOUT") != nullptr;
    const char* keywords[] = {"connect_timeout", "tcp_user_timeout", "fallback_application_name",
                              "dbname", nullptr};
    // libpq skips a keyword whose value is null, which leaves the environment variable in force.
    const char* values[] = {timeoutFromEnv ? nullptr : "3", "10000", "tumble-server",
                            conninfo_.c_str(), nullptr};
    // The 1 lets dbname hold a whole connection string; listed last, its settings override the
    // ones before it.
    PGconn* conn = PQconnectdbParams(keywords, values, 1);
    if (conn == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    if (PQstatus(conn) != CONNECTION_OK) {
        error = FirstLine(PQerrorMessage(conn));
        PQfinish(conn);
        return nullptr;
    }
    // Notices ("relation already exists, skipping") are not problems; keep them out of stderr.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    return conn;
}

StoreResult<PgConnectionPool::Lease> PgConnectionPool::Acquire() {
    std::unique_lock lock(mutex_);
    const auto deadline = Clock::now() + kBusyWait;
    while (true) {
        while (!idle_.empty()) {
            PGconn* conn = idle_.back();
            idle_.pop_back();
            if (StillOpen(conn)) return {Lease(this, conn, generation_), {}};
            PQfinish(conn);
            --open_;
        }
        if (open_ < limit_) break;
        // A timeout alone is not failure: a connection or a place may have come free at the same
        // moment, so both are checked again.
        if (returned_.wait_until(lock, deadline) == std::cv_status::timeout && idle_.empty() &&
            open_ >= limit_) {
            return StoreResult<Lease>::Failed("every database connection is busy");
        }
    }
    // Only an outage is throttled. After an attempt that failed at t = 0, a caller at 50 ms gets
    // the stored reason and one at 200 ms or later may try again.
    if (failing_ && !outageReason_.empty() && Clock::now() < nextAttempt_) {
        return StoreResult<Lease>::Failed(outageReason_);
    }
    // The place is taken before unlocking, so that callers connecting at the same time cannot
    // exceed limit_. The generation is read here too: if the server is lost meanwhile, this
    // connection is already outdated and gets closed on return.
    ++open_;
    const unsigned generation = generation_;
    nextAttempt_ = Clock::now() + kRetryPause;
    lock.unlock();

    std::string error;
    PGconn* conn = Connect(error);
    if (conn != nullptr && !setup_(conn, error)) {
        PQfinish(conn);
        conn = nullptr;
    }
    if (conn == nullptr) {
        // Carries no connection, only the reserved place, which Failed gives back.
        Lease none(this, nullptr, generation);
        Failed(none, "cannot connect to the database: " + error);
        std::lock_guard relock(mutex_);
        return StoreResult<Lease>::Failed(outageReason_);
    }
    return {Lease(this, conn, generation), {}};
}

void PgConnectionPool::Failed(Lease& lease, const std::string& reason) {
    const bool lost = lease.conn_ == nullptr || PQstatus(lease.conn_) != CONNECTION_OK;
    std::vector<PGconn*> dropped;
    {
        std::lock_guard lock(mutex_);
        if (!failing_) {
            failing_ = true;
            outageStart_ = Clock::now();
            spdlog::error("database unavailable: {}", reason);
        }
        outageReason_ = reason;
        if (lost) {
            // Leased connections are not touched here; the new number makes Return close them
            // later, while the idle ones are closed below.
            ++generation_;
            nextAttempt_ = Clock::now() + kRetryPause;
            dropped.swap(idle_);
            open_ -= dropped.size();
        }
    }
    for (PGconn* conn : dropped) PQfinish(conn);
    // A lease without a connection only holds a place in the count.
    if (lease.conn_ == nullptr && lease.pool_ != nullptr) {
        std::lock_guard lock(mutex_);
        --open_;
        lease.pool_ = nullptr;
        returned_.notify_one();
    }
}

void PgConnectionPool::Succeeded() {
    if (!failing_) return;  // the common case, without the lock
    std::lock_guard lock(mutex_);
    if (!failing_) return;
    failing_ = false;
    outageReason_.clear();
    const double seconds = std::chrono::duration<double>(Clock::now() - outageStart_).count();
    spdlog::info("database available again after {:.1f} s", seconds);
}

void PgConnectionPool::Return(PGconn* conn, unsigned generation) {
    bool keep = false;
    {
        std::lock_guard lock(mutex_);
        // An unfinished transaction also rules a connection out, as the next borrower would
        // inherit it.
        keep = generation == generation_ && PQstatus(conn) == CONNECTION_OK &&
               PQtransactionStatus(conn) == PQTRANS_IDLE;
        if (keep) {
            idle_.push_back(conn);
        } else {
            --open_;
        }
    }
    // Signalled either way: a closed connection frees a place in which a waiting caller can open
    // its own.
    returned_.notify_one();
    if (!keep) PQfinish(conn);
}

PgConnectionPool::Lease::Lease(Lease&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)),
      conn_(std::exchange(other.conn_, nullptr)),
      generation_(other.generation_) {}

PgConnectionPool::Lease& PgConnectionPool::Lease::operator=(Lease&& other) noexcept {
    if (this != &other) {
        Release();
        pool_ = std::exchange(other.pool_, nullptr);
        conn_ = std::exchange(other.conn_, nullptr);
        generation_ = other.generation_;
    }
    return *this;
}

PgConnectionPool::Lease::~Lease() {
    Release();
}

// Clearing both pointers makes a second call, or one on a moved-from lease, do nothing.
void PgConnectionPool::Lease::Release() {
    if (pool_ != nullptr && conn_ != nullptr) pool_->Return(conn_, generation_);
    pool_ = nullptr;
    conn_ = nullptr;
}
