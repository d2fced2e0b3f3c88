/*
 * Counts requests for forms by name and passes each one on to RunStats when that exists.
 */
#include "ui/hud/MissingFormStandIn.h"

#include <spdlog/spdlog.h>

#include "core/RunStats.h"

void MissingFormStandIn::Show(const std::string& name) {
    if (++requests_[name] == 1)
        spdlog::info("form {} requested (not built yet; standing in, further requests counted)",
                     name);
    if (RunStats* stats = RunStats::PeekInstance()) stats->OnFormRequested(name);
}

void MissingFormStandIn::Close(const std::string& name) {
    spdlog::debug("form {} closed (not built yet)", name);
}

int MissingFormStandIn::Requests(const std::string& name) const {
    auto it = requests_.find(name);
    // Looks up with find rather than the index operator, so asking about an unknown name adds no
    // entry.
    return it == requests_.end() ? 0 : it->second;
}
