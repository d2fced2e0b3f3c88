#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

/// The login response of the server.
struct ServerUserData {
    std::optional<int32_t> code;     ///< result code; not examined
    std::optional<std::string> msg;  ///< message; not examined
    std::optional<int32_t> data;     ///< the server's user id

    /// Fills the record by member name; unknown members ignored, absent ones left empty.
    static ServerUserData FromJson(const nlohmann::ordered_json& json);
};
