#include "ui/hud/MissingFormStandIn.h"

#include <spdlog/spdlog.h>

#include "core/GameMgr.h"
#include "core/RunStats.h"

namespace {
constexpr const char* kRewardBoxPanel = "RewardBoxPanel";
}  // namespace

void MissingFormStandIn::Show(const std::string& name) {
    spdlog::info("form {} requested (not built yet; standing in)", name);
    if (RunStats* stats = RunStats::PeekInstance()) stats->OnFormRequested(name);
    if (name == kRewardBoxPanel) {
        if (GameMgr* game = GameMgr::PeekInstance()) game->OnRewardBoxPaidOut();
    }
}

void MissingFormStandIn::Close(const std::string& name) {
    spdlog::debug("form {} closed (not built yet)", name);
}
