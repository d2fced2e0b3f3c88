/*
 * Answers each timer or counter question by looking up the live NetInfoMgr and parsing the text
 * member at that moment. Nothing is cached, so newly installed records take effect on the next
 * call. Without a manager the answer is nullopt.
 */
#include "server/InitClockConfig.h"

#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"

namespace {
const NetInfoMgr* Net() {
    return NetInfoMgr::PeekInstance();
}

/// An economy record member read as seconds.
std::optional<float> Seconds(std::optional<std::string> Init::*member, const char* name) {
    // The member pointer lets one helper serve all the economy timers; `name` goes along to
    // ConfigRead and has to name the same member.
    const NetInfoMgr* n = Net();
    return n ? ConfigRead::Float(n->InitData.*member, name) : std::nullopt;
}
}  // namespace

std::optional<float> InitClockConfig::StoreTimeN() const {
    return Seconds(&Init::store_time_n, "store_time_n");
}
std::optional<float> InitClockConfig::StoreTimeM() const {
    return Seconds(&Init::store_time_m, "store_time_m");
}
std::optional<float> InitClockConfig::StoreLimitTime() const {
    return Seconds(&Init::store_limit_time, "store_limit_time");
}
std::optional<float> InitClockConfig::FlyTimeN() const {
    return Seconds(&Init::fly_time_n, "fly_time_n");
}
std::optional<float> InitClockConfig::FlyTimeM() const {
    return Seconds(&Init::fly_time_m, "fly_time_m");
}

std::optional<int> InitClockConfig::InterB2fCount() const {
    const NetInfoMgr* n = Net();
    // Unlike the timers above, this value comes from NetServerData, not from the economy record.
    return n ? ConfigRead::Int(n->NetServerData.inter_b2f_count, "inter_b2f_count") : std::nullopt;
}

std::optional<float> InitClockConfig::InterB2fFreq() const {
    const NetInfoMgr* n = Net();
    return n ? ConfigRead::Float(n->NetServerData.inter_b2f_freq, "inter_b2f_freq") : std::nullopt;
}
