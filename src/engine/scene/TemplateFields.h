/*
 * Turns members of a JSON object into typed values for component fields. The readers defined here
 * share one order: test for the key, return the caller's default when it is absent, check the JSON
 * type, then convert. A key that holds null counts as present, so it fails the type check instead
 * of giving the default.
 */
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Resources.h"

namespace engine {

/// Readers for component fields in templates. Absent members give the default; a member of
/// the wrong shape throws TemplateError naming it.
namespace fields {

inline float Float(const nlohmann::json& j, const char* key, float def) {
    // This test must come first: indexing a const json with an absent key is undefined. It is also
    // false when `j` is not an object, which then gives the default.
    if (!j.contains(key)) return def;
    // Whole numbers pass too, so 2 reads as 2.0f.
    if (!j[key].is_number())
        throw TemplateError(std::string("field '") + key + "' is not a number");
    return j[key].get<float>();
}

inline int Int(const nlohmann::json& j, const char* key, int def) {
    if (!j.contains(key)) return def;
    // A number written with a fraction part is refused even when it is whole: 3 passes, 3.0
    // throws.
    if (!j[key].is_number_integer())
        throw TemplateError(std::string("field '") + key + "' is not an integer");
    return j[key].get<int>();
}

inline bool Bool(const nlohmann::json& j, const char* key, bool def) {
    if (!j.contains(key)) return def;
    if (!j[key].is_boolean()) throw TemplateError(std::string("field '") + key + "' is not a bool");
    return j[key].get<bool>();
}

inline std::string String(const nlohmann::json& j, const char* key, const std::string& def) {
    if (!j.contains(key)) return def;
    if (!j[key].is_string())
        throw TemplateError(std::string("field '") + key + "' is not a string");
    return j[key].get<std::string>();
}

template <int N>
inline glm::vec<N, float> Vec(const nlohmann::json& j, const char* key, glm::vec<N, float> def) {
    if (!j.contains(key)) return def;
    const auto& a = j[key];
    // The length must match exactly; [1, 2] read as a Vec3 throws and is not filled up from `def`.
    if (!a.is_array() || a.size() != N)
        throw TemplateError(std::string("field '") + key + "' is not a list of " +
                            std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        if (!a[static_cast<std::size_t>(i)].is_number())
            throw TemplateError(std::string("field '") + key + "' holds a non-number");
        v[i] = a[static_cast<std::size_t>(i)].get<float>();
    }
    return v;
}

inline glm::vec2 Vec2(const nlohmann::json& j, const char* key, glm::vec2 def) {
    return Vec<2>(j, key, def);
}
inline glm::vec3 Vec3(const nlohmann::json& j, const char* key, glm::vec3 def) {
    return Vec<3>(j, key, def);
}

/// A colour as [r, g, b], [r, g, b, a] (0 to 1) or "#RRGGBB" / "#RRGGBBAA".
glm::vec4 Color(const nlohmann::json& j, const char* key, glm::vec4 def);

}  // namespace fields
}  // namespace engine
