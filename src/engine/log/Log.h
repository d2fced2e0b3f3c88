#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Makes the default spdlog logger write to stderr (coloured only on a terminal) and to the
/// rotating file "tumble.log" in `dataDir` (5 MiB, 3 old files kept; mode 0600 whatever the
/// umask). `level` is one of trace,
/// debug, info, warn, error, critical, off; an unknown level reads as info with a warning. If the
/// file cannot be opened, logging goes to stderr only. May be called again; the last call wins.
void InitLogging(const std::filesystem::path& dataDir, const std::string& level);

/// Makes the default spdlog logger write to stderr only, for tests and tools.
void InitLoggingStderrOnly(const std::string& level);

/// The log file's name inside the data folder.
inline constexpr const char* kLogFileName = "tumble.log";

}  // namespace engine
