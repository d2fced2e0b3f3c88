#pragma once

namespace engine {
/// The engine layer's version text, shown by --help.
const char* Version();
}  // namespace engine
