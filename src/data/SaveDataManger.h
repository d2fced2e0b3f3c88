#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

/// The game's typed layer over the preference store (engine::PlayerPrefs). Scalars pass
/// through under their key; arrays, bools, vectors and quaternions use key suffixes:
/// an array's elements under key + "IntArray" + i (or "FloatArray", "StringArray") and its
/// length as an int under key + "IntArray"; a bool as "True"/"False" under key + "Bool";
/// vector and quaternion components under key + "Vector3X" and the like.
class SaveDataManger {
  public:
    /// The longest array the game stores (the eight fragment counts); a stored length beyond
    /// it is damage.
    static constexpr int32_t kMaxArrayLength = 8;

    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key);

    /// Writes the elements, then the length.
    static void SetIntArray(const std::string& key, const std::vector<int32_t>& values);
    /// Empty when the stored length is 0 (or missing, or negative), and when it is beyond
    /// kMaxArrayLength (with a log line).
    static std::vector<int32_t> GetIntArray(const std::string& key);
    static void SetFloatArray(const std::string& key, const std::vector<float>& values);
    static std::vector<float> GetFloatArray(const std::string& key);
    static void SetStringArray(const std::string& key, const std::vector<std::string>& values);
    static std::vector<std::string> GetStringArray(const std::string& key);

    /// Writes "True" or "False" under key + "Bool".
    static void SetBool(const std::string& key, bool value);
    /// Reads key + "Bool"; a text that is not a bool (a missing key included) writes a log
    /// line and reads false.
    static bool GetBool(const std::string& key);

    static void SetVector2(const std::string& key, const glm::vec2& value);
    static glm::vec2 GetVector2(const std::string& key);
    static void SetVector3(const std::string& key, const glm::vec3& value);
    static glm::vec3 GetVector3(const std::string& key);
    static void SetQuaternion(const std::string& key, const glm::quat& value);
    static glm::quat GetQuaternion(const std::string& key);
};
