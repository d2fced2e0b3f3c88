/*
 * Returns the engine's version text, a string literal callers must not free.
 */
#include "engine/Version.h"

namespace engine {
const char* Version() {
    return "tumble-engine 1.0";
}
}  // namespace engine
