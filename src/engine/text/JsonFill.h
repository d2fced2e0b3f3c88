#pragma once

// Fills a record's fields from a JSON object by member name, the way the game maps its server
// records: unknown members are ignored; an absent member (or null, or one of the wrong JSON
// type, which also logs a warning) leaves its field empty.

#include <spdlog/spdlog.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The member `name` of `obj`, or null when `obj` is not an object or has no such member.
inline const nlohmann::ordered_json* findMember(const nlohmann::ordered_json& obj,
                                                std::string_view name) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(name);
    if (it == obj.end() || it->is_null()) return nullptr;
    return &*it;
}

/// Logs that member `name` has a JSON type its field cannot hold.
inline void warnMemberType(std::string_view name, const nlohmann::ordered_json& value,
                           std::string_view wanted) {
    spdlog::warn("json: member \"{}\" has JSON type {}, not {}; left empty", name,
                 value.type_name(), wanted);
}

/// Fills `out` from a JSON string member.
inline void fillMember(const nlohmann::ordered_json& obj, std::string_view name,
                       std::optional<std::string>& out) {
    out.reset();
    const auto* value = findMember(obj, name);
    if (value == nullptr) return;
    if (!value->is_string()) return warnMemberType(name, *value, "string");
    out = value->get<std::string>();
}

/// Fills `out` from a JSON number member that is a whole number in the signed 32-bit range.
inline void fillMember(const nlohmann::ordered_json& obj, std::string_view name,
                       std::optional<int32_t>& out) {
    out.reset();
    const auto* value = findMember(obj, name);
    if (value == nullptr) return;
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (value->is_number_unsigned()) {
        auto v = value->get<uint64_t>();
        if (v <= static_cast<uint64_t>(kMax)) out = static_cast<int32_t>(v);
    } else if (value->is_number_integer()) {
        auto v = value->get<int64_t>();
        if (v >= kMin && v <= kMax) out = static_cast<int32_t>(v);
    }
    if (!out) warnMemberType(name, *value, "32-bit integer");
}

/// Fills `out` with a member of any shape, kept as it stands (objects keep document order).
inline void fillMember(const nlohmann::ordered_json& obj, std::string_view name,
                       std::optional<nlohmann::ordered_json>& out) {
    out.reset();
    const auto* value = findMember(obj, name);
    if (value != nullptr) out = *value;
}

}  // namespace engine
