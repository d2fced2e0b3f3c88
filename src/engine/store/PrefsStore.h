#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The player's key-value preference store: typed 32-bit ints, 32-bit floats and UTF-8 strings
/// by key, kept in one SQLite file (WAL journal, one transaction per set). A set is on disk when
/// it returns. Used from the main thread only. Never throws: failures log a line and leave the
/// stored state as it was.
class PrefsStore {
  public:
    /// How far a set is on disk when it returns.
    enum class Durability {
        /// The journal is synced on every set (synchronous=FULL): survives a power loss.
        PowerSafe,
        /// The set is handed to the OS (synchronous=NORMAL with WAL): survives the process being
        /// killed but may lose the last sets on a power loss. Several times faster.
        CrashSafe,
    };

    /// Opens (creating with mode 0600) the store at `file`. A damaged file is moved aside to
    /// "<name>.damaged-<UTC yyyymmddHHMMSS>" and a fresh store is opened in its place; if no file
    /// store can be had, the returned store keeps its values in memory. Never returns null.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file,
                                            Durability durability = Durability::PowerSafe);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// The int stored under `key`, or `def` when the key is missing or holds another type.
    std::int32_t GetInt(const std::string& key, std::int32_t def = 0) const;
    /// The float stored under `key` (bit-exact), or `def` when missing or of another type.
    float GetFloat(const std::string& key, float def = 0.f) const;
    /// The string stored under `key`, or `def` when missing or of another type.
    std::string GetString(const std::string& key, const std::string& def = "") const;

    /// Stores `value` under `key`, replacing any value of any type. True once it is durable.
    bool SetInt(const std::string& key, std::int32_t value);
    /// Stores `value` under `key` bit-exactly (including -0.0f). True once it is durable.
    bool SetFloat(const std::string& key, float value);
    /// Stores `value` under `key`. True once it is durable.
    bool SetString(const std::string& key, const std::string& value);

    /// Whether any value is stored under `key`.
    bool HasKey(const std::string& key) const;
    /// Removes `key` (nothing happens when it is missing). True on success.
    bool DeleteKey(const std::string& key);
    /// Removes every key. True on success.
    bool DeleteAll();

    /// True when the store fell back to memory and nothing survives the process.
    bool InMemory() const { return inMemory_; }
    /// The file the store keeps its values in (empty when in memory).
    const std::filesystem::path& File() const { return file_; }

  private:
    enum class ValueType : int { Int = 1, Float = 2, String = 3 };

    PrefsStore() = default;
    /// Opens and checks the database at `target` (a path or ":memory:"); fills `error` on failure.
    bool Connect(const std::string& target, Durability durability, std::string& error, bool& busy);
    void Disconnect();
    bool Write(const std::string& key, ValueType type, std::int64_t intValue,
               const std::string* textValue);
    /// Steps the read statement for `key`; true when a row of type `type` is ready.
    bool Find(const std::string& key, ValueType type) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::filesystem::path file_;
    bool inMemory_ = false;
};

}  // namespace engine
