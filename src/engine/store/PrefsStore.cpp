#include "engine/store/PrefsStore.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kEraseAll = "DELETE FROM prefs";
constexpr int kBusyTimeoutMs = 2000;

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

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

/// Creates `file` with mode 0600 (whatever the umask) or tightens an existing file to 0600,
/// so the database never exists with wider permissions. SQLite gives its -wal and -shm files
/// the same mode.
bool EnsurePrivateFile(const fs::path& file, std::string& error) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::string("cannot open file: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) {
        error = "not a regular file";
    } else if ((st.st_mode & 07777) != 0600 && ::fchmod(fd, 0600) != 0) {
        error = std::string("cannot set mode 0600: ") + std::strerror(errno);
        ok = false;
    }
    ::close(fd);
    if (ok && (::stat(file.c_str(), &st) != 0 || (st.st_mode & 07777) != 0600)) {
        error = "file mode is not 0600";
        ok = false;
    }
    return ok;
}

/// Moves `file` and its -wal and -shm companions aside under one damaged name. Fills `target`.
bool MoveAside(const fs::path& file, fs::path& target, std::string& error) {
    fs::path base = WithSuffix(file, fmt::format(".damaged-{}", UtcStamp()));
    target = base;
    for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(base, fmt::format("-{}", n));
    }
    std::error_code ec;
    if (Exists(file)) {
        fs::rename(file, target, ec);
        if (ec) {
            error = fmt::format("cannot move it aside: {}", ec.message());
            return false;
        }
    }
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

bool IsBusy(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file,
                                             Durability durability) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::string error;
    bool busy = false;
    auto openFile = [&]() {
        error.clear();
        busy = false;
        store->file_ = file;
        if (EnsurePrivateFile(file, error) &&
            store->Connect(file.string(), durability, error, busy)) {
            return true;
        }
        store->Disconnect();
        return false;
    };

    if (openFile()) return store;

    std::string reason = error;
    if (!busy && (Exists(file) || Exists(WithSuffix(file, "-wal")))) {
        fs::path aside;
        if (MoveAside(file, aside, error)) {
            spdlog::warn(
                "Preference store {} is damaged or cannot be opened ({}); moved it aside to {} "
                "and starting a fresh store",
                file.string(), reason, aside.string());
            if (openFile()) return store;
            reason = error;
        } else {
            reason += "; " + error;
        }
    }

    spdlog::error(
        "Preference store {} cannot be used ({}); keeping preferences in memory for this run",
        file.string(), reason);
    store->file_.clear();
    store->inMemory_ = true;
    if (!store->Connect(":memory:", durability, error, busy)) {
        spdlog::error("In-memory preference store failed too ({}); preferences are not kept",
                      error);
        store->Disconnect();
    }
    return store;
}

PrefsStore::~PrefsStore() {
    Disconnect();
}

bool PrefsStore::Connect(const std::string& target, Durability durability, std::string& error,
                         bool& busy) {
    int rc =
        sqlite3_open_v2(target.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        busy = IsBusy(code);
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return false;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);

    // Reads the first column of the first row of a pragma; empty on failure (rc says why).
    auto pragma = [&](const char* sql, std::string& value) {
        sqlite3_stmt* stmt = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(stmt);
            if (code == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(stmt, 0);
                value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(stmt);
        return code;
    };

    std::string value;
    if ((rc = pragma("PRAGMA journal_mode=WAL", value)) != SQLITE_OK) return fail(rc);
    if (target != ":memory:" && value != "wal") {
        spdlog::warn("Preference store {} runs without WAL (journal mode {})", target, value);
    }
    // FULL: every commit syncs the WAL, so a set survives a power loss once it returns.
    // NORMAL with WAL: a commit is written to the OS, so it survives the process dying.
    const char* sync = durability == Durability::PowerSafe ? "PRAGMA synchronous=FULL"
                                                           : "PRAGMA synchronous=NORMAL";
    if ((rc = pragma(sync, value)) != SQLITE_OK) return fail(rc);
    value.clear();
    if ((rc = pragma("PRAGMA quick_check", value)) != SQLITE_OK) return fail(rc);
    if (value != "ok") {
        error = "integrity check failed: " + value;
        return false;
    }
    if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    for (auto [sql, stmt] : {std::pair{kSelect, &select_}, std::pair{kUpsert, &upsert_},
                             std::pair{kErase, &erase_}, std::pair{kEraseAll, &eraseAll_}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return true;
}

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

bool PrefsStore::Find(const std::string& key, ValueType type) const {
    if (select_ == nullptr) return false;
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        spdlog::error("Preference store: reading \"{}\" failed: {}", key, sqlite3_errmsg(db_));
        return false;
    }
    int stored = sqlite3_column_int(select_, 0);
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
        if (bits >= 0 && bits <= std::numeric_limits<std::uint32_t>::max()) {
            result = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        } else {
            spdlog::debug("Preference \"{}\" is not a float pattern; reading the default", key);
        }
    }
    if (select_ != nullptr) sqlite3_reset(select_);
    return result;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
    std::string result = def;
    if (Find(key, ValueType::String)) {
        const unsigned char* text = sqlite3_column_text(select_, 2);
        int size = sqlite3_column_bytes(select_, 2);
        result = text != nullptr ? std::string(reinterpret_cast<const char*>(text), size) : "";
    }
    if (select_ != nullptr) sqlite3_reset(select_);
    return result;
}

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
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        spdlog::error("Preference store: saving \"{}\" failed: {}", key, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool PrefsStore::SetInt(const std::string& key, std::int32_t value) {
    return Write(key, ValueType::Int, value, nullptr);
}

bool PrefsStore::SetFloat(const std::string& key, float value) {
    return Write(key, ValueType::Float, std::bit_cast<std::uint32_t>(value), nullptr);
}

bool PrefsStore::SetString(const std::string& key, const std::string& value) {
    return Write(key, ValueType::String, 0, &value);
}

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
    int rc = sqlite3_step(erase_);
    sqlite3_reset(erase_);
    if (rc != SQLITE_DONE) {
        spdlog::error("Preference store: deleting \"{}\" failed: {}", key, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

bool PrefsStore::DeleteAll() {
    if (eraseAll_ == nullptr) return false;
    int rc = sqlite3_step(eraseAll_);
    sqlite3_reset(eraseAll_);
    if (rc != SQLITE_DONE) {
        spdlog::error("Preference store: deleting every key failed: {}", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

}  // namespace engine
