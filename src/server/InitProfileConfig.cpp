/*
 * Supplies profile limits by parsing the economy record's text on each call, so no parsed value is
 * held between calls. Every method goes through one lookup helper and gives nullopt when there is
 * no NetInfoMgr.
 */
#include "server/InitProfileConfig.h"

#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"

namespace {
const Init* Economy() {
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    // The pointer refers to a member inside the manager, so callers fetch it anew for each
    // question instead of keeping it.
    return net ? &net->InitData : nullptr;
}
}  // namespace

std::optional<float> InitProfileConfig::FeverExp() const {
    const Init* i = Economy();
    return i ? ConfigRead::Float(i->fever_exp, "fever_exp") : std::nullopt;
}

std::optional<int> InitProfileConfig::SkillCdTime() const {
    const Init* i = Economy();
    return i ? ConfigRead::Int(i->skill_cd_time, "skill_cd_time") : std::nullopt;
}

std::optional<int> InitProfileConfig::ScratchLimit() const {
    const Init* i = Economy();
    return i ? ConfigRead::Int(i->scratch_limit, "scratch_limit") : std::nullopt;
}

std::optional<int> InitProfileConfig::SlotLimit() const {
    const Init* i = Economy();
    return i ? ConfigRead::Int(i->slot_limit, "slot_limit") : std::nullopt;
}

std::optional<int> InitProfileConfig::StoreDollarLimit() const {
    const Init* i = Economy();
    return i ? ConfigRead::Int(i->store_dollar_limit, "store_dollar_limit") : std::nullopt;
}

std::optional<int> InitProfileConfig::StoreFragmentLimit() const {
    const Init* i = Economy();
    return i ? ConfigRead::Int(i->store_fragment_limit, "store_fragment_limit") : std::nullopt;
}

std::optional<int> InitProfileConfig::FragmentMax(FragmentReward kind) const {
    const Init* i = Economy();
    // A missing manager and an unusable map both end up as a null pointer, so one test covers
    // them.
    const auto* map = i ? ConfigRead::Map(i->fragment_max, "fragment_max") : nullptr;
    if (!map) return std::nullopt;
    const auto it = map->find(FragmentRewardName(kind));
    if (it == map->end()) return std::nullopt;
    // The entry is converted in two steps, JSON value to text and then text to integer; failure of
    // the first gives nullopt.
    const auto text = ConfigRead::Text(*it, "fragment_max");
    return text ? ConfigRead::Int(*text, "fragment_max") : std::nullopt;
}
