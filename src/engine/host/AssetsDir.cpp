/*
 * Looks for the assets folder upwards from the running executable, then in the source directory
 * fixed at build time.
 */
#include "engine/host/AssetsDir.h"

#include <system_error>

namespace engine {

std::filesystem::path FindAssetsDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /a/build/game this tries /a/build, then /a, and stops before the root.
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (std::filesystem::is_directory(dir / "assets" / "Resources", ec))
                return dir / "assets";
        }
    }
    const std::filesystem::path source = std::filesystem::path(TUMBLE_SOURCE_DIR) / "assets";
    if (std::filesystem::is_directory(source, ec)) return source;
    return {};
}

}  // namespace engine
