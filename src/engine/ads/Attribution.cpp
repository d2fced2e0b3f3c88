/*
 * Writes one info line per event, giving its name and parameter count but no parameter values.
 */
#include "engine/ads/Attribution.h"

#include <spdlog/spdlog.h>

namespace engine {

void LogAttribution::trackEvent(const std::string& name,
                                const std::map<std::string, std::string>& parameters) {
    spdlog::info("attribution event \"{}\" ({} parameters)", name, parameters.size());
}

}  // namespace engine
