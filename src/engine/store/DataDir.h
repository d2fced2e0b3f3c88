#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// The folder for the game's store and log: `flagValue` when it is not empty (the --data-dir
/// flag), else $XDG_DATA_HOME/tumble (an absolute $XDG_DATA_HOME only), else
/// ~/.local/share/tumble. A missing folder is created with mode 0700; failures are logged and
/// the path is returned anyway (the store then falls back to memory).
std::filesystem::path ResolveDataDir(const std::string& flagValue);

}  // namespace engine
