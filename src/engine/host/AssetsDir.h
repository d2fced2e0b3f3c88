#pragma once

#include <filesystem>

namespace engine {

/// The folder holding settings.json, config/ and Resources/: the build tree's copy next to
/// the executable first, then the source tree's. Empty if neither exists.
std::filesystem::path FindAssetsDir();

}  // namespace engine
