#include "engine/log/Log.h"

#include <fcntl.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kMaxFileBytes = 5 * 1024 * 1024;
constexpr std::size_t kMaxFiles = 3;
constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e [%^%l%$] %v";

/// The log may hold what a player would not show anyone: it is created for its owner only,
/// whatever the umask, and so is every file the rotation opens.
spdlog::file_event_handlers PrivateFileHandlers() {
    spdlog::file_event_handlers handlers;
    handlers.before_open = [](const spdlog::filename_t& name) {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    };
    handlers.after_open = [](const spdlog::filename_t&, std::FILE* file) {
        if (file != nullptr) ::fchmod(::fileno(file), 0600);
    };
    return handlers;
}

/// Parses a level name; `known` is false for anything spdlog does not name.
spdlog::level::level_enum ParseLevel(const std::string& text, bool& known) {
    known = true;
    if (text == "warning") return spdlog::level::warn;
    spdlog::level::level_enum level = spdlog::level::from_str(text);
    // from_str answers "off" for names it does not know.
    if (level == spdlog::level::off && text != "off") {
        known = false;
        return spdlog::level::info;
    }
    return level;
}

void Install(std::vector<spdlog::sink_ptr> sinks, const std::string& levelText) {
    auto logger = std::make_shared<spdlog::logger>("tumble", sinks.begin(), sinks.end());
    bool known = true;
    spdlog::level::level_enum level = ParseLevel(levelText, known);
    logger->set_pattern(kPattern);
    logger->set_level(level);
    // Lines that matter reach the file at once; a crash then loses only debug chatter.
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(std::move(logger));
    if (!known) spdlog::warn("Unknown log level \"{}\"; logging at info", levelText);
}

}  // namespace

void InitLogging(const std::filesystem::path& dataDir, const std::string& level) {
    std::vector<spdlog::sink_ptr> sinks;
    sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    std::string fileError;
    try {
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (dataDir / kLogFileName).string(), kMaxFileBytes, kMaxFiles, false,
            PrivateFileHandlers()));
    } catch (const spdlog::spdlog_ex& e) {
        fileError = e.what();
    }
    Install(std::move(sinks), level);
    if (!fileError.empty()) {
        spdlog::warn("Cannot open log file in {} ({}); logging to stderr only", dataDir.string(),
                     fileError);
    }
}

void InitLoggingStderrOnly(const std::string& level) {
    Install({std::make_shared<spdlog::sinks::stderr_color_sink_mt>()}, level);
}

}  // namespace engine
