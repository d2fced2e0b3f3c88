#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The moment as local time "yyyy-MM-dd HH:mm:ss" (24-hour), whatever the process locale.
/// Returns an empty text if the moment cannot be broken down into local time or falls outside
/// the years 0000 ... 9999 that the text can hold.
std::string FormatDateTime(std::time_t t);

/// Reads the text FormatDateTime writes (surrounding ASCII spaces allowed) back as local
/// time. Wrong shape, impossible dates and local times skipped by a clock change give nullopt.
std::optional<std::time_t> ParseDateTime(std::string_view text);

}  // namespace engine
