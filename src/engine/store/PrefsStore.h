#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The player's key-value preference store: typed 32-bit ints, 32-bit floats and UTF-8 strings
/// by key, kept in one SQLite file (WAL journal, one transaction per set). Used from the main
/// thread only. Never throws: failures log a line and leave the stored state as it was.
///
/// What a set promises: once it returns true, it survives the process being killed or crashing.
/// A power cut may take the sets of the last moments; Sync bounds that, and the game calls it
/// at every trip to the background, at exit and (through SyncIfDue) at least every 2 s while
/// sets are pending.
///
/// Only a file that SQLite reports as corrupt or not a database is moved aside. A file that
/// cannot be opened or written (a full disk, permissions, a symlink, not a regular file) is
/// never touched: the store keeps this run's values in memory and RetryFile tries the file
/// again later.
class PrefsStore {
  public:
    /// How far a set is on disk when it returns.
    enum class Durability {
        /// The journal is synced on every set (synchronous=FULL): survives a power loss, at a
        /// sync per set.
        PowerSafe,
        /// The set is handed to the OS (synchronous=NORMAL with WAL): survives the process being
        /// killed; Sync makes everything so far survive a power loss.
        CrashSafe,
    };

    /// The longest time sets stay unsynced while SyncIfDue is called.
    static constexpr std::chrono::milliseconds kSyncEvery{2000};

    /// Opens (creating with mode 0600) the store at `file`, a regular file reached without a
    /// symlink. A corrupt file is moved aside to "<name>.damaged-<UTC yyyymmddHHMMSS>" and a
    /// fresh store is opened in its place; a file that cannot be used is left as it is and the
    /// returned store keeps its values in memory. Never returns null.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file,
                                            Durability durability = Durability::CrashSafe);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// The int stored under `key`, or `def` when the key is missing or holds another type.
    std::int32_t GetInt(const std::string& key, std::int32_t def = 0) const;
    /// The float stored under `key` (bit-exact), or `def` when missing, of another type or not
    /// a finite number.
    float GetFloat(const std::string& key, float def = 0.f) const;
    /// The string stored under `key`, or `def` when missing or of another type.
    std::string GetString(const std::string& key, const std::string& def = "") const;

    /// Stores `value` under `key`, replacing any value of any type. True once it is stored.
    bool SetInt(const std::string& key, std::int32_t value);
    /// Stores `value` under `key` bit-exactly (including -0.0f). A value that is not finite is
    /// refused (false, the stored value stays). True once it is stored.
    bool SetFloat(const std::string& key, float value);
    /// Stores `value` under `key`. True once it is stored.
    bool SetString(const std::string& key, const std::string& value);

    /// Whether any value is stored under `key`.
    bool HasKey(const std::string& key) const;
    /// Removes `key` (nothing happens when it is missing). True on success.
    bool DeleteKey(const std::string& key);
    /// Removes every key. True on success.
    bool DeleteAll();

    /// Makes every set so far survive a power loss (a WAL checkpoint with its syncs). True when
    /// nothing is left unsynced. Cheap when nothing is pending.
    bool Sync();
    /// Syncs when sets have been pending for kSyncEvery or longer; otherwise only reads the
    /// clock. Meant to be called once per frame.
    void SyncIfDue();
    /// Whether sets are waiting for a Sync.
    bool SyncPending() const { return pending_; }

    /// For a store that fell back to memory because its file could not be opened: tries the
    /// file again. When it opens and holds no saved values, this run's values are copied into
    /// it and the store goes on with the file. When it holds saved values, they are kept as
    /// they are for the next start and this run stays in memory (no further tries). True when
    /// the store now writes its file.
    bool RetryFile();

    /// True once, the first time after the store could not save (its file could not be opened,
    /// or a set failed): the player is to be told that progress is not being saved.
    bool TakeSaveProblemNotice();

    /// True when the store keeps its values in memory and nothing survives the process.
    bool InMemory() const { return inMemory_; }
    /// The file the store keeps its values in (empty when in memory).
    const std::filesystem::path& File() const { return file_; }

  private:
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };
    /// How an attempt to open the file ended.
    enum class OpenResult { Opened, Damaged, Unavailable };

    PrefsStore() = default;
    /// Opens the file `wanted_` (refusing symlinks and anything but a regular file) and checks
    /// the database; fills `error` when it does not open.
    OpenResult OpenFile(std::string& error);
    /// Opens and checks the database at `target` (a path or ":memory:"); fills `error` and
    /// `code` (SQLite's result code) on failure.
    bool Connect(const std::string& target, std::string& error, int& code);
    /// Falls back to an in-memory database.
    void OpenMemory();
    void Disconnect();
    /// Takes over `other`'s connection and statements (other is left disconnected).
    void TakeConnection(PrefsStore& other);
    bool Write(const std::string& key, ValueType type, std::int64_t intValue,
               const std::string* textValue);
    /// Steps the read statement for `key`; true when a row of type `type` is ready.
    bool Find(const std::string& key, ValueType type) const;
    /// Notes a failed or successful save, so that the player hears of trouble once.
    void NoteSave(bool ok, const std::string& key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::filesystem::path file_;
    /// The file the store is meant to keep (also while it runs in memory).
    std::filesystem::path wanted_;
    Durability durability_ = Durability::CrashSafe;
    bool inMemory_ = false;
    /// In memory because the file could not be opened; RetryFile may still help.
    bool retryable_ = false;
    bool pending_ = false;
    std::chrono::steady_clock::time_point pendingSince_{};
    bool failing_ = false;
    bool problemNoticePending_ = false;
    bool problemNoticed_ = false;
};

}  // namespace engine
