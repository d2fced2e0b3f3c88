#include "engine/store/DataDir.h"

#include <pwd.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// The user's home folder: $HOME, else the password database, else empty.
fs::path HomeDir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

fs::path ChooseDataDir(const std::string& flagValue) {
    if (!flagValue.empty()) return fs::path(flagValue);
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the base-directory convention says.
    if (xdg != nullptr && xdg[0] == '/') return fs::path(xdg) / "tumble";
    fs::path home = HomeDir();
    if (home.empty()) {
        spdlog::warn("No home folder found; keeping game data in ./tumble-data");
        return fs::path("tumble-data");
    }
    return home / ".local" / "share" / "tumble";
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::string& flagValue) {
    fs::path dir = ChooseDataDir(flagValue);
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return dir;

    fs::path parent = dir.parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        spdlog::error("Cannot create data folder {}: {}", parent.string(), ec.message());
        return dir;
    }
    if (::mkdir(dir.c_str(), 0700) != 0) {
        // EEXIST: made meanwhile by someone else, or not a folder; either way not ours to change.
        if (errno != EEXIST) {
            spdlog::error("Cannot create data folder {}: {}", dir.string(), std::strerror(errno));
        } else if (!fs::is_directory(dir, ec)) {
            spdlog::error("Data folder {} exists and is not a folder", dir.string());
        }
        return dir;
    }
    // mkdir's mode is masked by the umask; make sure nothing is wider than 0700.
    if (::chmod(dir.c_str(), 0700) != 0) {
        spdlog::error("Cannot set mode 0700 on data folder {}: {}", dir.string(),
                      std::strerror(errno));
    }
    return dir;
}

}  // namespace engine
