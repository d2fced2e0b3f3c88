/*
 * Keeps typed values in one SQLite table and falls back to an in-memory database when the file
 * cannot be used. Open goes through OpenFile and Connect; a damaged file is renamed aside and
 * tried once more, and other failures end in OpenMemory, from which RetryFile can later carry the
 * values to the file. Reads and writes run on statements that Connect prepares, so a null
 * statement means there is no working connection. Successful changes mark the store pending
 * through NoteSave, and Sync clears the mark once a checkpoint has copied the whole log.
 */
#include "engine/store/PrefsStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The type column holds a ValueType number. Ints and the bit patterns of floats go in int_value,
// strings in text_value, and Write leaves the other column null.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, int_value, text_value FROM prefs WHERE key = ?1";
// REPLACE drops the old row of the same key, so a key can change type without leftovers:
// SetInt("a", 1) and then SetString("a", "x") leaves type 3, a null int_value and "x".
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";
// How long a statement waits for another connection's lock before SQLite gives up with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;

// The cases mirror the numbers of ValueType. Those numbers are stored in the file, so renumbering
// them would misread rows saved earlier.
const char* TypeName(int type) {
    switch (type) {
        case 1:
            return "int";
        case 2:
            return "float";
        case 3:
            return "string";
        default:
            return "unknown";
    }
}

/// The current UTC time as yyyymmddHHMMSS, for the name of a damaged file moved aside.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm);
    return text;
}

// += appends plain text, so "save.db" with "-wal" gives "save.db-wal"; the / operator would name a
// child of the file instead.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// The link itself is examined, so a symlink with a missing target still counts as existing. A
// status that cannot be read counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

/// Moves `file` and its -wal and -shm companions aside under one damaged name. Fills `target`.
bool MoveAside(const fs::path& file, fs::path& target, std::string& error) {
    fs::path base = WithSuffix(file, fmt::format(".damaged-{}", UtcStamp()));
    target = base;
    // The stamp counts whole seconds, so a second damaged file within the same second gets "-2",
    // the next "-3". A name is also passed over when only its -wal exists, because rename would
    // replace that file.
    for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(base, fmt::format("-{}", n));
    }
    std::error_code ec;
    // The main file goes first: if its rename fails, nothing has been moved yet.
    if (Exists(file)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = fmt::format("cannot move it aside: {}", ec.message());
            return false;
        }
    }
    // SQLite finds companions by the main file's name plus the suffix, so they are renamed to
    // match the new name and the set stays together.
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            // A stale companion left behind would be read with the fresh file; remove it.
            fs::remove(from, ec);
            if (ec) {
                error = fmt::format("cannot move {} aside: {}", from.string(), ec.message());
                return false;
            }
        }
    }
    return true;
}

/// Whether SQLite's answer means the file's content is damaged (as opposed to the file being
/// out of reach: I/O errors, a full disk, permissions, locks).
bool MeansDamaged(int code) {
    // An extended code keeps its primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT. Connect switches extended codes on, so a direct comparison would miss
    // such variants.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

/// A companion file (-wal, -shm) that is there but is not a plain file: SQLite would follow it.
bool CompanionIsUnsafe(const fs::path& file, const char* suffix, std::string& error) {
    struct stat st {};
    const fs::path companion = WithSuffix(file, suffix);
    // lstat describes a symlink rather than its target, so a link fails the S_ISREG test below. A
    // missing companion makes lstat fail and is accepted.
    if (::lstat(companion.c_str(), &st) != 0) return false;
    if (S_ISREG(st.st_mode)) return false;
    error = fmt::format("{} is not a regular file", companion.filename().string());
    return true;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file,
                                             Durability durability) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    // OpenFile reads both fields, so they are set first. wanted_ also outlives the fall back to
    // memory, where RetryFile needs it.
    store->wanted_ = file;
    store->durability_ = durability;
    std::string error;
    OpenResult result = store->OpenFile(error);
    if (result == OpenResult::Opened) return store;

    if (result == OpenResult::Damaged) {
        // MoveAside and the second OpenFile write to the same error string, so the first reason is
        // copied before they run.
        const std::string reason = error;
        fs::path aside;
        if (!MoveAside(file, aside, error)) {
            error = reason + "; " + error;
        } else {
            spdlog::warn(
                "Preference store {} is damaged ({}); moved it aside to {} and starting a fresh "
                "store",
                file.string(), reason, aside.string());
            // Tried once only: if the fresh file fails too, the code goes on to the memory store.
            result = store->OpenFile(error);
            if (result == OpenResult::Opened) return store;
        }
    }

    spdlog::error(
        "Preference store {} cannot be opened ({}); the file is left as it is, this run keeps "
        "preferences in memory and tries the file again when the game goes to the background",
        file.string(), error);
    store->OpenMemory();
    // Set nowhere else, so RetryFile acts only on a store that fell back here.
    store->retryable_ = true;
    // The player is to be told even though no set has failed yet.
    store->problemNoticePending_ = true;
    return store;
}

// Sync needs the open connection, so it comes before Disconnect.
PrefsStore::~PrefsStore() {
    Sync();
    Disconnect();
}

// Checks the file through its own descriptor, lets SQLite open the same path, then confirms that
// both reached the same file. Any result but Opened leaves the store disconnected with an empty
// file_, and the caller picks the fallback.
PrefsStore::OpenResult PrefsStore::OpenFile(std::string& error) {
    Disconnect();
    file_.clear();
    inMemory_ = false;
    // Checked before the database is opened, because SQLite opens the companions by name on its
    // own.
    for (const char* companion : {"-wal", "-shm"}) {
        if (CompanionIsUnsafe(wanted_, companion, error)) return OpenResult::Unavailable;
    }
    // O_NOFOLLOW: a symlink in place of the file is refused, never followed (nor created at
    // its target). The mode is set on what was opened, not on a path that may change.
    const int fd =
        ::open(wanted_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errno == ELOOP ? "it is a symbolic link, which is not followed"
                               : std::string("cannot open file: ") + std::strerror(errno);
        return OpenResult::Unavailable;
    }
    struct stat opened {};
    OpenResult result = OpenResult::Opened;
    // fstat asks about the descriptor, so the answer concerns what was really opened. A device or
    // FIFO can be opened but stops here. Next, a file with mode 0644, say, is tightened to 0600,
    // while one that already has 0600 skips the fchmod.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        error = "not a regular file";
        result = OpenResult::Unavailable;
    } else if ((opened.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) {
        error = std::string("cannot set mode 0600: ") + std::strerror(errno);
        result = OpenResult::Unavailable;
    }
    if (result == OpenResult::Opened) {
        int code = SQLITE_OK;
        if (!Connect(wanted_.string(), error, code)) {
            // Only Damaged lets Open move the file aside; a lock, an I/O error or missing
            // permission must not cost the player the file.
            result = MeansDamaged(code) ? OpenResult::Damaged : OpenResult::Unavailable;
        } else {
            // SQLite opened it by name: make sure that is still the file checked above.
            struct stat now {};
            // Device and inode together identify a file. The descriptor is still open at this
            // point, so the inode number cannot have been reused for another file.
            if (::lstat(wanted_.c_str(), &now) != 0 || now.st_dev != opened.st_dev ||
                now.st_ino != opened.st_ino) {
                error = "the file was replaced while it was opened";
                result = OpenResult::Unavailable;
            }
        }
    }
    ::close(fd);
    // Connect may have failed halfway, or succeeded before the identity check failed; both leave
    // handles to release.
    if (result != OpenResult::Opened) {
        Disconnect();
        return result;
    }
    file_ = wanted_;
    return result;
}

void PrefsStore::OpenMemory() {
    Disconnect();
    file_.clear();
    // Stays true even if Connect fails below. The statements are then null, so getters return
    // their defaults and setters return false.
    inMemory_ = true;
    std::string error;
    int code = SQLITE_OK;
    if (!Connect(":memory:", error, code)) {
        spdlog::error("In-memory preference store failed too ({}); preferences are not kept",
                      error);
        Disconnect();
    }
}

bool PrefsStore::Connect(const std::string& target, std::string& error, int& code) {
    const bool memory = target == ":memory:";
    // A file is opened as it is (created beforehand with the right mode), never through a
    // symlink; only the memory database is created here.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX |
                      (memory ? SQLITE_OPEN_CREATE : SQLITE_OPEN_NOFOLLOW);
    // A failed open usually still sets db_, which holds the message and has to be closed.
    // SQLITE_OPEN_NOMUTEX turns off the connection's own locking, so the store must not be used
    // from two threads at once.
    int rc = sqlite3_open_v2(target.c_str(), &db_, flags, nullptr);
    // The message belongs to the latest call on db_, so this has to run before any other SQLite
    // call. db_ is null only when SQLite could not allocate the handle.
    auto fail = [&](int rcode) {
        code = rcode;
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rcode);
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // SQLite may open a file read-only although writing was asked for. Testing here reports that
    // at once instead of at the first set.
    if (!memory && sqlite3_db_readonly(db_, "main") == 1) {
        code = SQLITE_READONLY;
        error = "the file can be read but not written";
        return false;
    }

    // Reads the first column of the first row of a pragma; empty on failure (rc says why).
    auto pragma = [&](const char* sql, std::string& value) {
        sqlite3_stmt* stmt = nullptr;
        int rcode = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (rcode == SQLITE_OK) {
            rcode = sqlite3_step(stmt);
            if (rcode == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
                rcode = SQLITE_OK;
            } else if (rcode == SQLITE_DONE) {
                rcode = SQLITE_OK;
            }
        }
        sqlite3_finalize(stmt);
        return rcode;
    };

    std::string value;
    // One process owns the save: holding the lock for the whole run spares the lock calls and
    // the shared-memory index of every transaction (a set costs a single write then).
    if (!memory && (rc = pragma("PRAGMA locking_mode=EXCLUSIVE", value)) != SQLITE_OK) {
        return fail(rc);
    }
    if ((rc = pragma("PRAGMA journal_mode=WAL", value)) != SQLITE_OK) return fail(rc);
    if (!memory && value != "wal") {
        spdlog::warn("Preference store {} runs without WAL (journal mode {})", target, value);
    }
    // FULL: every commit syncs the WAL, so a set survives a power loss once it returns.
    // NORMAL with WAL: a commit is written to the OS, so it survives the process dying; the
    // syncs happen at checkpoints (Sync).
    const char* sync = durability_ == Durability::PowerSafe ? "PRAGMA synchronous=FULL"
                                                            : "PRAGMA synchronous=NORMAL";
    if ((rc = pragma(sync, value)) != SQLITE_OK) return fail(rc);
    // Setting synchronous returns no row, so value may still hold "wal". Without the clear, an
    // empty answer from the check would be reported with that old text.
    value.clear();
    // An intact file answers with the single row "ok"; otherwise the rows describe faults, and the
    // first one goes into the error.
    if ((rc = pragma("PRAGMA quick_check", value)) != SQLITE_OK) return fail(rc);
    if (value != "ok") {
        code = SQLITE_CORRUPT;
        error = "integrity check failed: " + value;
        return false;
    }
    // Has to precede the prepares below, which fail when the table does not exist.
    if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    for (auto [sql, stmt] : {std::pair{kSelect, &select_}, std::pair{kUpsert, &upsert_},
                             std::pair{kErase, &erase_}, std::pair{kEraseAll, &eraseAll_}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return true;
}

// Statements are finalized first, because sqlite3_close_v2 keeps a connection alive until its last
// statement is gone. Repeated calls do no harm: the pointers are nulled, and finalizing null does
// nothing.
void PrefsStore::Disconnect() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Disconnect nulls this store's handles, so the swaps hand nulls to `other`. An in-memory database
// is lost with its connection, so its values must be copied out beforehand. Paths and flags are
// left to the caller.
void PrefsStore::TakeConnection(PrefsStore& other) {
    Disconnect();
    std::swap(db_, other.db_);
    std::swap(select_, other.select_);
    std::swap(upsert_, other.upsert_);
    std::swap(erase_, other.erase_);
    std::swap(eraseAll_, other.eraseAll_);
}

bool PrefsStore::Sync() {
    if (!pending_) return true;
    if (inMemory_ || db_ == nullptr) {
        pending_ = false;
        return true;
    }
    int frames = 0;
    int copied = 0;
    // PASSIVE copies what it can without waiting for readers or writers, so a frame is not stalled
    // by them.
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    // pending_ and pendingSince_ keep their values on failure, so SyncIfDue tries again on its
    // next call once the interval has passed.
    if (rc != SQLITE_OK) {
        spdlog::warn("Preference store: sync failed: {}", sqlite3_errmsg(db_));
        return false;
    }
    // -1 / -1: not in WAL mode, where every commit is synced by itself.
    if (copied < frames) return false;  // a reader held part of the log back; next time
    // Reached with 12 of 12 frames copied, for example, or with -1 and -1. With 9 of 12 the store
    // stays pending.
    pending_ = false;
    return true;
}

void PrefsStore::SyncIfDue() {
    // The time runs from the oldest unsynced change, so a steady stream of sets cannot put the
    // sync off: with sets at 10.0 s, 11.0 s and 11.9 s it is due at 12.0 s.
    if (pending_ && std::chrono::steady_clock::now() - pendingSince_ >= kSyncEvery) Sync();
}

// Works on a second store object, so this run's values stay readable in memory until the copy is
// committed; every earlier return leaves the current connection as it was.
bool PrefsStore::RetryFile() {
    if (!inMemory_) return true;
    if (!retryable_) return false;
    std::unique_ptr<PrefsStore> probe(new PrefsStore());
    probe->wanted_ = wanted_;
    probe->durability_ = durability_;
    std::string error;
    // A damaged file ends here as well: it is not moved aside, and retryable_ stays set for a
    // later call.
    if (probe->OpenFile(error) != OpenResult::Opened) {
        spdlog::info("Preference store {} still cannot be opened ({}); this run stays in memory",
                     wanted_.string(), error);
        return false;
    }

    sqlite3_stmt* any = nullptr;
    bool saved = true;  // when in doubt, the file's content is not to be touched
    if (sqlite3_prepare_v2(probe->db_, "SELECT 1 FROM prefs LIMIT 1", -1, &any, nullptr) ==
        SQLITE_OK) {
        const int rc = sqlite3_step(any);
        // Only SQLITE_DONE shows that the table is empty. A row or an error leaves saved true.
        saved = rc != SQLITE_DONE;
    }
    sqlite3_finalize(any);
    if (saved) {
        retryable_ = false;
        spdlog::warn(
            "Preference store {} can be opened again and holds saved progress: it is kept as it "
            "is for the next start; this run's progress stays in memory",
            wanted_.string());
        return false;
    }

    // An empty file: this run's values go into it, in one transaction.
    sqlite3_stmt* rows = nullptr;
    // IMMEDIATE takes the write lock at the start, so a locked file fails before any row is
    // copied. Rows are read from this store's db_ and written through the probe.
    bool ok = sqlite3_exec(probe->db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "SELECT key, type, int_value, text_value FROM prefs", -1,
                                 &rows, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(rows) == SQLITE_ROW) {
        sqlite3_stmt* put = probe->upsert_;
        sqlite3_reset(put);
        // The selected columns stand in the order of kUpsert's parameters. Columns count from 0
        // and parameters from 1, so key goes from column 0 to ?1 and text_value from column 3 to
        // ?4; nulls are carried over as nulls.
        for (int column = 0; column < 4; ++column) {
            sqlite3_bind_value(put, column + 1, sqlite3_column_value(rows, column));
        }
        ok = sqlite3_step(put) == SQLITE_DONE;
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
    }
    // Belongs to db_, which TakeConnection closes below, so it is finalized first.
    sqlite3_finalize(rows);
    ok = ok && sqlite3_exec(probe->db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        spdlog::warn(
            "Preference store {} opened again but cannot be written ({}); this run stays "
            "in memory",
            wanted_.string(), sqlite3_errmsg(probe->db_));
        // Comes after the log line, since it would overwrite the error message. The probe closes
        // the file when it goes out of scope.
        sqlite3_exec(probe->db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // Drops the memory database, so it must follow a successful COMMIT.
    TakeConnection(*probe);
    file_ = wanted_;
    inMemory_ = false;
    retryable_ = false;
    failing_ = false;
    // The copy went past Write and NoteSave, so the mark is set by hand; without it Sync would
    // return at its first test.
    pending_ = true;
    pendingSince_ = std::chrono::steady_clock::now();
    Sync();
    spdlog::info("Preference store {} can be written again; this run's progress is saved to it",
                 wanted_.string());
    return true;
}

// problemNoticed_ is never cleared, so one store object returns true at most once, however many
// saves fail later.
bool PrefsStore::TakeSaveProblemNotice() {
    if (!problemNoticePending_ || problemNoticed_) return false;
    problemNoticePending_ = false;
    problemNoticed_ = true;
    return true;
}

// Gets the outcome of upserts and deletes alike. `key` is used only in the log text, which is why
// DeleteAll can pass a phrase.
void PrefsStore::NoteSave(bool ok, const std::string& key) {
    if (ok) {
        if (failing_) spdlog::info("Preference store: saving works again");
        failing_ = false;
        // An earlier mark keeps its time, which SyncIfDue needs to measure from the oldest change.
        if (!pending_) {
            pending_ = true;
            pendingSince_ = std::chrono::steady_clock::now();
        }
        return;
    }
    // The first failure of a run of them is an error; the rest would only repeat it.
    if (!failing_) {
        spdlog::error("Preference store: saving \"{}\" failed: {}; progress is not being saved",
                      key, db_ != nullptr ? sqlite3_errmsg(db_) : "no database");
    } else {
        spdlog::debug("Preference store: saving \"{}\" failed too", key);
    }
    failing_ = true;
    problemNoticePending_ = true;
}

// On true, select_ stands on the row and the caller reads its columns from there. The caller also
// resets the statement, on false too; left unreset, it would keep a read transaction open.
bool PrefsStore::Find(const std::string& key, ValueType type) const {
    if (select_ == nullptr) return false;
    sqlite3_reset(select_);
    // SQLITE_STATIC makes no copy, so `key` must live through the step. The binding stays behind
    // afterwards, but each use of select_ binds again before stepping.
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        spdlog::error("Preference store: reading \"{}\" failed: {}", key, sqlite3_errmsg(db_));
        return false;
    }
    int stored = sqlite3_column_int(select_, 0);
    // Types are not converted: a key saved with SetInt and read with GetFloat gives the default.
    if (stored != static_cast<int>(type)) {
        spdlog::debug("Preference \"{}\" holds a {} value, not a {}; reading the default", key,
                      TypeName(stored), TypeName(static_cast<int>(type)));
        return false;
    }
    return true;
}

std::int32_t PrefsStore::GetInt(const std::string& key, std::int32_t def) const {
    std::int32_t result = def;
    if (Find(key, ValueType::Int)) {
        sqlite3_int64 value = sqlite3_column_int64(select_, 1);
        // The column can hold 64 bits. A stored 3000000000 exceeds 2147483647 and gives `def`
        // instead of wrapping to a negative number.
        if (value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max()) {
            result = static_cast<std::int32_t>(value);
        } else {
            spdlog::debug("Preference \"{}\" is out of the int range; reading the default", key);
        }
    }
    if (select_ != nullptr) sqlite3_reset(select_);
    return result;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
    float result = def;
    if (Find(key, ValueType::Float)) {
        sqlite3_int64 bits = sqlite3_column_int64(select_, 1);
        // A float is stored as its unsigned 32-bit pattern, so 1.0f is 1065353216. Anything
        // outside 0 to 4294967295 cannot be one, and casting it would silently drop the upper
        // bits.
        if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) {
            spdlog::debug("Preference \"{}\" is not a float pattern; reading the default", key);
        } else if (const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                   !std::isfinite(value)) {
            // SetFloat refuses such values, but the file can still hold one: 2139095040
            // (0x7F800000) is infinity.
            spdlog::warn("Preference \"{}\" holds {}, not a finite number; reading the default",
                         key, value);
        } else {
            result = value;
        }
    }
    if (select_ != nullptr) sqlite3_reset(select_);
    return result;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    std::string result = def;
    if (Find(key, ValueType::String)) {
        // The text is fetched before its size, so that the byte count describes the UTF-8 form.
        const unsigned char* text = sqlite3_column_text(select_, 2);
        int size = sqlite3_column_bytes(select_, 2);
        // Copied before the reset below, which ends the pointer's life. Using the size keeps zero
        // bytes inside the string.
        result = text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : "";
    }
    if (select_ != nullptr) sqlite3_reset(select_);
    return result;
}

// Runs one upsert outside any explicit transaction, so SQLite commits it by itself. A non-null
// textValue selects the text column, and intValue is then ignored.
bool PrefsStore::Write(const std::string& key, ValueType type, std::int64_t intValue,
                       const std::string* textValue) {
    if (upsert_ == nullptr) {
        spdlog::error("Preference store unavailable; \"{}\" was not saved", key);
        return false;
    }
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(type));
    if (textValue == nullptr) {
        sqlite3_bind_int64(upsert_, 3, intValue);
        sqlite3_bind_null(upsert_, 4);
    } else {
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_text(upsert_, 4, textValue->data(), static_cast<int>(textValue->size()),
                          SQLITE_STATIC);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    // A reset keeps the bindings, which would go on pointing at the caller's strings after they
    // are gone.
    sqlite3_clear_bindings(upsert_);
    NoteSave(rc == SQLITE_DONE, key);
    return rc == SQLITE_DONE;
}

bool PrefsStore::SetInt(const std::string& key, std::int32_t value) {
    return Write(key, ValueType::Int, value, nullptr);
}

bool PrefsStore::SetFloat(const std::string& key, float value) {
    // Refused before Write, so NoteSave is not told and the player gets no notice.
    if (!std::isfinite(value)) {
        spdlog::error("Preference store: \"{}\" = {} is not a finite number; not saved", key,
                      value);
        return false;
    }
    // The unsigned type keeps the widened number positive: -0.0f becomes 2147483648, which
    // GetFloat accepts, whereas a signed pattern would be negative and be rejected.
    return Write(key, ValueType::Float, std::bit_cast<std::uint32_t>(value), nullptr);
}

bool PrefsStore::SetString(const std::string& key, const std::string& value) {
    return Write(key, ValueType::String, 0, &value);
}

// The type is not looked at, so this can be true for a key whose GetInt returns the default.
bool PrefsStore::HasKey(const std::string& key) const {
    if (select_ == nullptr) return false;
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    sqlite3_reset(select_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        spdlog::error("Preference store: looking up \"{}\" failed: {}", key, sqlite3_errmsg(db_));
    }
    return rc == SQLITE_ROW;
}

bool PrefsStore::DeleteKey(const std::string& key) {
    if (erase_ == nullptr) return false;
    sqlite3_reset(erase_);
    sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // Deleting a missing key also ends in SQLITE_DONE, so it returns true and marks the store
    // pending.
    int rc = sqlite3_step(erase_);
    sqlite3_reset(erase_);
    NoteSave(rc == SQLITE_DONE, key);
    return rc == SQLITE_DONE;
}

bool PrefsStore::DeleteAll() {
    if (eraseAll_ == nullptr) return false;
    // The statement has no parameters, so there is nothing to bind.
    int rc = sqlite3_step(eraseAll_);
    sqlite3_reset(eraseAll_);
    NoteSave(rc == SQLITE_DONE, "every key");
    return rc == SQLITE_DONE;
}

}  // namespace engine
