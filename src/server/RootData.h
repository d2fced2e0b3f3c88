#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/ServerData.h"

/// The configuration response of the server: a result code and the ad-and-switch record.
struct RootData {
    std::optional<int32_t> code;     ///< result code; not examined
    std::optional<std::string> msg;  ///< message; not examined
    std::optional<ServerData> data;  ///< the configuration; empty when absent or not an object

    /// Fills the record by member name; unknown members ignored, absent ones left empty.
    static RootData FromJson(const nlohmann::ordered_json& json);
};
