/*
 * Keeps logins and event reports in one SQLite file through a single connection, with mutex_ held
 * for the whole of each open, lookup and insert. Open must succeed first: it creates the file,
 * sets the journal mode, migrates the tables and prepares three statements. A failed Open leaves
 * db_ null, which later calls report as an error. A lookup or insert binds one of the shared
 * statements, steps it and lets StatementUse reset it before the lock is released.
 */
#include "SqliteServerStore.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

namespace {

// The ON CONFLICT clause of the login insert relies on the UNIQUE on random_key, and AUTOINCREMENT
// keeps the id of a deleted user from being given out again.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    random_key TEXT NOT NULL UNIQUE,
    game_code TEXT,
    created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now'))
);
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY,
    received_at TEXT NOT NULL,
    gameCode TEXT,
    userId TEXT,
    version TEXT,
    channel TEXT,
    operateId TEXT,
    params1 TEXT,
    params2 TEXT,
    params3 TEXT
);
)sql";

/// Resets a shared prepared statement and drops its bindings when a call is done with it.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* stmt_;
};

int BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must outlive the
    // step; the callers' strings do, and StatementUse clears the bindings before the call returns.
    return sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

int BindText(sqlite3_stmt* stmt, int index, const std::optional<std::string>& text) {
    return text ? BindText(stmt, index, *text) : sqlite3_bind_null(stmt, index);
}

/// Creates the file with owner-only permissions so SQLite (and its -wal and -shm files, which
/// copy the database's mode) never exposes the logins to other users.
bool CreatePrivateFile(const std::string& path, std::string& error) {
    // Without O_EXCL an existing database is opened as it is, with its contents and mode
    // unchanged.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + path;
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

SqliteServerStore::~SqliteServerStore() {
    Close();
}

// Works at any stage of a partly finished Open, since finalizing a null statement does nothing.
// Statements go first because sqlite3_close refuses to close a connection that still has some.
void SqliteServerStore::Close() {
    sqlite3_finalize(findUser_);
    sqlite3_finalize(addUser_);
    sqlite3_finalize(addEvent_);
    findUser_ = addUser_ = addEvent_ = nullptr;
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
}

bool SqliteServerStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message != nullptr ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool SqliteServerStore::Prepare(const char* sql, sqlite3_stmt** stmt, std::string& error) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK) {
        return true;
    }
    error = sqlite3_errmsg(db_);
    return false;
}

bool SqliteServerStore::Migrate(std::string& error) {
    int version = -1;
    sqlite3_stmt* stmt = nullptr;
    if (!Prepare("PRAGMA user_version", &stmt, error)) return false;
    if (sqlite3_step(stmt) == SQLITE_ROW) version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    if (version < 0) {
        error = "cannot read the schema version";
        return false;
    }
    if (version > kSchemaVersion) {
        error = "schema version " + std::to_string(version) + " is newer than this server's " +
                std::to_string(kSchemaVersion);
        return false;
    }
    // Version 0 is a new file or one written before versions were kept: same tables.
    if (version == 0) {
        // BEGIN IMMEDIATE takes the write lock at once, so of two processes that both read version
        // 0 one waits, then finds the tables there and IF NOT EXISTS skips them. Tables and
        // version commit together; if a step fails, COMMIT is not reached and the Close in Open
        // rolls back. The literal 1 must follow kSchemaVersion.
        return Exec("BEGIN IMMEDIATE", error) && Exec(kSchema, error) &&
               Exec("PRAGMA user_version = 1; COMMIT", error);
    }
    return true;
}

bool SqliteServerStore::Open(const std::string& path, std::string& error) {
    std::lock_guard lock(mutex_);
    Close();
    path_ = path;
    if (!CreatePrivateFile(path, error)) return false;
    // SQLITE_OPEN_CREATE is left out, so the file has to exist from CreatePrivateFile and SQLite
    // does not create it with its own default mode.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + sqlite3_errmsg(db_);
        Close();
        return false;
    }
    sqlite3_busy_timeout(db_, 5000);
    // WAL with NORMAL sync: a commit survives a crash of the server; only a power loss can
    // drop the last few reports, which the game never resends anyway.
    const bool ready = Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error) &&
                       Migrate(error) &&
                       Prepare("SELECT id FROM users WHERE random_key = ?1", &findUser_, error) &&
                       Prepare(
                           "INSERT INTO users (random_key, game_code) VALUES (?1, ?2) "
                           "ON CONFLICT (random_key) DO NOTHING",
                           &addUser_, error) &&
                       Prepare(
                           "INSERT INTO events (received_at, gameCode, userId, version, "
                           "channel, operateId, params1, params2, params3) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                           &addEvent_, error);
    if (!ready) {
        error = path + ": " + error;
        Close();
    }
    return ready;
}

StoreResult<std::int64_t> SqliteServerStore::UserIdFor(const std::string& randomKey,
                                                       const std::string& gameCode) {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr) return StoreResult<std::int64_t>::Failed("the database is not open");
    // Each run ends with the statement reset, which allows it to be bound again for the second
    // lookup.
    const auto find = [&]() -> std::optional<std::int64_t> {
        StatementUse use(findUser_);
        BindText(findUser_, 1, randomKey);
        if (sqlite3_step(findUser_) == SQLITE_ROW) return sqlite3_column_int64(findUser_, 0);
        return std::nullopt;
    };
    // A known key is answered without a write.
    if (auto id = find()) return {id, {}};
    {
        StatementUse use(addUser_);
        BindText(addUser_, 1, randomKey);
        BindText(addUser_, 2, gameCode);
        // DO NOTHING also ends in SQLITE_DONE, so a key that another process added after the first
        // lookup is no failure. If that process got id 7, the insert here changes nothing and the
        // lookup below returns 7.
        if (sqlite3_step(addUser_) != SQLITE_DONE) {
            spdlog::error("users: insert failed: {}", sqlite3_errmsg(db_));
            return StoreResult<std::int64_t>::Failed(sqlite3_errmsg(db_));
        }
    }
    if (auto id = find()) return {id, {}};
    return StoreResult<std::int64_t>::Failed(sqlite3_errmsg(db_));
}

StoreResult<> SqliteServerStore::AddEvent(const EventReport& report,
                                          const std::string& receivedAt) {
    std::lock_guard lock(mutex_);
    if (db_ == nullptr) return StoreResult<>::Failed("the database is not open");
    // Declared after the lock, so the statement is reset before another thread can take the mutex.
    // No transaction is open, so the insert commits by itself when the step finishes.
    StatementUse use(addEvent_);
    BindText(addEvent_, 1, receivedAt);
    BindText(addEvent_, 2, report.gameCode);
    BindText(addEvent_, 3, report.userId);
    BindText(addEvent_, 4, report.version);
    BindText(addEvent_, 5, report.channel);
    BindText(addEvent_, 6, report.operateId);
    BindText(addEvent_, 7, report.params1);
    BindText(addEvent_, 8, report.params2);
    BindText(addEvent_, 9, report.params3);
    if (sqlite3_step(addEvent_) != SQLITE_DONE) {
        spdlog::error("events: insert failed: {}", sqlite3_errmsg(db_));
        return StoreResult<>::Failed(sqlite3_errmsg(db_));
    }
    return {std::monostate{}, {}};
}
