/*
 * Splits typed values into preference-store entries and puts them together again. Scalar calls go
 * straight to PlayerPrefs, while a compound value becomes several scalar entries named by the
 * caller's key plus a fixed suffix, so a setter and its getter must build the same names. The
 * array methods share two templates, SetArray and GetArray, which take the scalar setter or getter
 * as a callable. No state is held here between calls.
 */
#include "data/SaveDataManger.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "engine/store/PlayerPrefs.h"
#include "engine/text/Parse.h"

using engine::PlayerPrefs;

namespace {

// These infixes are part of the stored key names: after a change, arrays saved under the old name
// would read as empty.
constexpr const char* kIntArray = "IntArray";
constexpr const char* kFloatArray = "FloatArray";
constexpr const char* kStringArray = "StringArray";

// For key "Prize", infix "FloatArray" and i = 2 this gives "PrizeFloatArray2"; the length entry is
// the same name without the number.
std::string Indexed(const std::string& key, const char* infix, std::size_t i) {
    return key + infix + std::to_string(i);
}

/// Stored array length; a negative count reads as empty. A count beyond the longest array
/// the game writes is damage (a huge one would exhaust memory or take minutes to read): it
/// reads as empty, with a log line.
std::size_t ArrayLength(const std::string& key, const char* infix) {
    const int32_t stored = PlayerPrefs::GetInt(key + infix);
    // The limit itself is accepted: a stored 8 is read, a stored 9 gives an empty array.
    if (stored > SaveDataManger::kMaxArrayLength) {
        spdlog::error("SaveDataManager: stored length {} of {} is beyond {}, read as empty", stored,
                      key + infix, SaveDataManger::kMaxArrayLength);
        return 0;
    }
    // The clamp comes before the cast, because -1 turned straight into size_t would be a huge
    // length.
    return static_cast<std::size_t>(std::max(stored, 0));
}

// Storing a shorter array leaves the old tail in the store: going from 8 elements to 3 keeps
// entries 3 to 7, which the new length hides from GetArray. The length is not checked here, so
// callers must stay within kMaxArrayLength or the array reads back as empty.
template <class T, class Set>
void SetArray(const std::string& key, const char* infix, const std::vector<T>& values, Set set) {
    for (std::size_t i = 0; i < values.size(); ++i) set(Indexed(key, infix, i), values[i]);
    PlayerPrefs::SetInt(key + infix, static_cast<int32_t>(values.size()));
}

template <class T, class Get>
std::vector<T> GetArray(const std::string& key, const char* infix, Get get) {
    std::vector<T> out(ArrayLength(key, infix));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = get(Indexed(key, infix, i));
    return out;
}

/// "True"/"False" in any letter case, surrounding spaces allowed.
std::optional<bool> ParseBool(std::string_view text) {
    std::string lower(engine::TrimAsciiSpace(text));
    // tolower is undefined for negative values other than EOF, so each character passes through
    // unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    // An empty result keeps unreadable text apart from a stored "False", so GetBool can log only
    // the former.
    return std::nullopt;
}

}  // namespace

void SaveDataManger::SetInt(const std::string& key, int32_t value) {
    PlayerPrefs::SetInt(key, value);
}
int32_t SaveDataManger::GetInt(const std::string& key) {
    return PlayerPrefs::GetInt(key);
}
void SaveDataManger::SetFloat(const std::string& key, float value) {
    PlayerPrefs::SetFloat(key, value);
}
float SaveDataManger::GetFloat(const std::string& key) {
    return PlayerPrefs::GetFloat(key);
}
void SaveDataManger::SetString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}
std::string SaveDataManger::GetString(const std::string& key) {
    return PlayerPrefs::GetString(key);
}

void SaveDataManger::SetIntArray(const std::string& key, const std::vector<int32_t>& values) {
    SetArray(key, kIntArray, values, [](const std::string& k, int32_t v) { SetInt(k, v); });
}
// T appears only in GetArray's return type and cannot be deduced, so the getters name it.
std::vector<int32_t> SaveDataManger::GetIntArray(const std::string& key) {
    return GetArray<int32_t>(key, kIntArray, [](const std::string& k) { return GetInt(k); });
}
void SaveDataManger::SetFloatArray(const std::string& key, const std::vector<float>& values) {
    SetArray(key, kFloatArray, values, [](const std::string& k, float v) { SetFloat(k, v); });
}
std::vector<float> SaveDataManger::GetFloatArray(const std::string& key) {
    return GetArray<float>(key, kFloatArray, [](const std::string& k) { return GetFloat(k); });
}
void SaveDataManger::SetStringArray(const std::string& key,
                                    const std::vector<std::string>& values) {
    SetArray(key, kStringArray, values,
             [](const std::string& k, const std::string& v) { SetString(k, v); });
}
std::vector<std::string> SaveDataManger::GetStringArray(const std::string& key) {
    return GetArray<std::string>(key, kStringArray,
                                 [](const std::string& k) { return GetString(k); });
}

void SaveDataManger::SetBool(const std::string& key, bool value) {
    SetString(key + "Bool", value ? "True" : "False");
}

bool SaveDataManger::GetBool(const std::string& key) {
    const std::string text = GetString(key + "Bool");
    // This tests whether parsing succeeded, not the value: a stored "False" returns here without a
    // log line.
    if (auto b = ParseBool(text)) return *b;
    spdlog::error("SaveDataManager中获取{}的bool类型值出现错误,详细信息：\"{}\" is not a bool", key,
                  text);
    return false;
}

void SaveDataManger::SetVector2(const std::string& key, const glm::vec2& v) {
    SetFloat(key + "Vector2X", v.x);
    SetFloat(key + "Vector2Y", v.y);
}
glm::vec2 SaveDataManger::GetVector2(const std::string& key) {
    return {GetFloat(key + "Vector2X"), GetFloat(key + "Vector2Y")};
}
// The suffix carries the type, so a Vector2 and a Vector3 under one key do not overwrite each
// other.
void SaveDataManger::SetVector3(const std::string& key, const glm::vec3& v) {
    SetFloat(key + "Vector3X", v.x);
    SetFloat(key + "Vector3Y", v.y);
    SetFloat(key + "Vector3Z", v.z);
}
glm::vec3 SaveDataManger::GetVector3(const std::string& key) {
    return {GetFloat(key + "Vector3X"), GetFloat(key + "Vector3Y"), GetFloat(key + "Vector3Z")};
}
// Components are stored as given and GetQuaternion does not normalise them, so a caller that needs
// a unit rotation must supply one.
void SaveDataManger::SetQuaternion(const std::string& key, const glm::quat& q) {
    SetFloat(key + "QuaternionX", q.x);
    SetFloat(key + "QuaternionY", q.y);
    SetFloat(key + "QuaternionZ", q.z);
    SetFloat(key + "QuaternionW", q.w);
}
glm::quat SaveDataManger::GetQuaternion(const std::string& key) {
    // glm's constructor takes w first.
    return glm::quat(GetFloat(key + "QuaternionW"), GetFloat(key + "QuaternionX"),
                     GetFloat(key + "QuaternionY"), GetFloat(key + "QuaternionZ"));
}
