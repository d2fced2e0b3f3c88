#pragma once

#include <cstdint>
#include <string>

namespace engine {

class PrefsStore;

/// The game's reach to the preference store: static calls over the current PrefsStore. The
/// app (and each test fixture) sets the store; it is not owned here. With no store set, every
/// call writes a log line and does nothing or returns the default.
class PlayerPrefs {
  public:
    /// Makes `store` the current store (not owned; null for none).
    static void SetStore(PrefsStore* store);
    /// The current store, or null.
    static PrefsStore* Store();

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static void SetInt(const std::string& key, int32_t value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
};

}  // namespace engine
