/*
 * Forwards static preference calls to the store last set on the calling thread. Each getter,
 * setter, HasKey and DeleteKey asks StoreFor first; when the pointer is null, a getter returns its
 * default, HasKey returns false and the others do nothing. SetStore therefore has to run on each
 * thread that uses these calls, before them.
 */
#include "engine/store/PlayerPrefs.h"

#include <spdlog/spdlog.h>

#include "engine/store/PrefsStore.h"

namespace engine {

namespace {

// Per thread, like the current scene.
thread_local PrefsStore* g_store = nullptr;

/// The current store, or null after a log line naming the call and the key.
PrefsStore* StoreFor(const char* call, const std::string& key) {
    // The warning is written on each call, not once per key or per run.
    if (!g_store) spdlog::warn("PlayerPrefs.{}({}): no preference store is set", call, key);
    return g_store;
}

}  // namespace

// Only the pointer is kept, so set null or another store before this one is destroyed.
void PlayerPrefs::SetStore(PrefsStore* store) {
    g_store = store;
}

PrefsStore* PlayerPrefs::Store() {
    return g_store;
}

int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    PrefsStore* s = StoreFor("GetInt", key);
    return s ? s->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    // The store's success flag is dropped here, so callers of this class cannot tell that a save
    // failed.
    if (PrefsStore* s = StoreFor("SetInt", key)) s->SetInt(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    PrefsStore* s = StoreFor("GetFloat", key);
    return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    if (PrefsStore* s = StoreFor("SetFloat", key)) s->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    PrefsStore* s = StoreFor("GetString", key);
    return s ? s->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (PrefsStore* s = StoreFor("SetString", key)) s->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsStore* s = StoreFor("HasKey", key);
    return s ? s->HasKey(key) : false;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (PrefsStore* s = StoreFor("DeleteKey", key)) s->DeleteKey(key);
}

}  // namespace engine
