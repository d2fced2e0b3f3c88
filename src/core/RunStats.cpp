/*
 * Gathers the counters of a run and turns them into a JSON report. The game's calls and the fever
 * message raise the counters, while balances, fragments and the clock are read only when the
 * report is built. Report therefore needs a living scene but copes with a missing profile.
 * WriteReport puts the same document in a file.
 */
#include "core/RunStats.h"

#include <spdlog/spdlog.h>

#include <fstream>

#include "core/ConstantConfiguration.h"
#include "core/MessageCenterLogic.h"
#include "data/DataMgr.h"
#include "engine/scene/Scene.h"
#include "minigames/UIMyPrize.h"

// The registered action points at this object, so OnDestroy has to remove it with the same message
// and method before the object goes.
void RunStats::Awake() {
    if (auto* bus = MessageCenterLogic::GetInstance())
        bus->Register(ConstantConfiguration::StartFeverMode,
                      MessageAction(this, &RunStats::OnStartFeverMode));
}

void RunStats::OnDestroy() {
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(ConstantConfiguration::StartFeverMode,
                    MessageAction(this, &RunStats::OnStartFeverMode));
}

void RunStats::OnLevelPassed(bool rewardLevel) {
    ++levels_passed;
    if (rewardLevel) ++reward_levels_passed;
}

void RunStats::OnObstacleDropped(const std::string& kind) {
    ++dropped[kind];
}

void RunStats::OnCoinsEarned(const std::string& source, const engine::BigInteger& coins) {
    // try_emplace starts a new source at 0 and leaves an existing total alone, so payments of 5
    // and 7 from one source add up to 12.
    auto [it, added] = coinsBySource.try_emplace(source, 0);
    it->second += coins;
}

// Fields keep the order in which they are set here, while entries copied from the maps come sorted
// by key as text.
nlohmann::ordered_json RunStats::Report() const {
    nlohmann::ordered_json j;
    j["levels_passed"] = levels_passed;
    j["reward_levels_passed"] = reward_levels_passed;
    j["shots"] = shots;
    // Starting from an explicit object makes an empty map print as {} where a default value would
    // print as null.
    nlohmann::ordered_json drops = nlohmann::ordered_json::object();
    for (const auto& [kind, n] : dropped) drops[kind] = n;
    j["dropped"] = drops;
    const DataMgr* data = DataMgr::PeekInstance();
    // Without a loaded profile the balances are reported as zero and the fragments stay empty, so
    // the fields are present either way.
    const bool profile = data && data->HasProfile();
    j["coins"] = profile ? data->GetCoinValue().ToString() : "0";
    j["money"] = profile ? data->GetMoneyValue() : 0.0f;
    j["bullets"] = profile ? data->GetBulletCount() : 0;
    j["fevers"] = fevers;
    j["frames"] = scene().time().frameCount;
    j["game_seconds"] = scene().time().time;
    nlohmann::ordered_json forms = nlohmann::ordered_json::object();
    for (const auto& [name, n] : formsRequested) forms[name] = n;
    j["forms_requested"] = forms;
    nlohmann::ordered_json ads = nlohmann::ordered_json::object();
    // A braced list of name and value pairs becomes a JSON object, here one per ad index.
    for (const auto& [index, v] : videos)
        ads[index] = {{"requested", v.requested}, {"shown", v.shown}, {"rewarded", v.rewarded}};
    j["videos"] = ads;
    j["interstitials_shown"] = interstitials_shown;
    j["declines"] = declines;
    nlohmann::ordered_json coins = nlohmann::ordered_json::object();
    for (const auto& [source, v] : coinsBySource) coins[source] = v.ToString();
    j["coins_by_source"] = coins;
    nlohmann::ordered_json money = nlohmann::ordered_json::object();
    for (const auto& [source, v] : moneyBySource) money[source] = v;
    j["money_by_source"] = money;
    j["cards_scratched"] = cards_scratched;
    j["spins"] = spins;
    // Looks up with find because indexing would insert a missing source, which a const method
    // cannot do. A source that never paid gives "0" coins and 0.0 money.
    const auto paid = [this](const char* source) {
        const auto c = coinsBySource.find(source);
        const auto m = moneyBySource.find(source);
        return nlohmann::ordered_json{
            {"coins", c == coinsBySource.end() ? std::string("0") : c->second.ToString()},
            {"money", m == moneyBySource.end() ? 0.0 : m->second}};
    };
    // This name and the wheel's below must match the source strings passed when earnings are
    // recorded, or the amounts read as zero.
    j["scratch_paid"] = paid("ScratchManager_kem");
    nlohmann::ordered_json wheel = paid("TurnTableEndPanel");
    wheel["balls"] = spin_balls;
    j["wheel_paid"] = wheel;
    nlohmann::ordered_json fragments = nlohmann::ordered_json::object();
    // Null prizes are skipped. Entries are keyed by reward name, so if two shared one, the later
    // count would stand.
    if (profile)
        for (const auto& prize : data->GetFragmentPrize())
            if (prize)
                fragments[FragmentRewardName(prize->FragmentType)] = prize->CurrentFragmentCount;
    j["fragments"] = fragments;
    j["shop_purchases"] = {{"money", shop_money_purchases}, {"fragment", shop_fragment_purchases}};
    j["signin_days"] = signin_days;
    return j;
}

bool RunStats::WriteReport(const std::string& path) const {
    // An earlier report at the same path is replaced.
    std::ofstream out(path, std::ios::trunc);
    if (out) out << Report().dump(2) << '\n';
    // Testing the stream after the write lets one branch handle both a file that did not open and
    // an error the stream has met by then.
    if (!out) {
        spdlog::error("RunStats: cannot write the report to {}", path);
        return false;
    }
    return true;
}
