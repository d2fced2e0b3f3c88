/*
 * Sums game reports into a player's counters and carries a PlayerResult to and from JSON. The
 * summing walks a report recursively and keeps its nesting, so reports fed one after another into
 * the same object build a running total. ToJson and FromJson mirror each other: a key changed in
 * one needs the same change in the other. Members for optional game features are written only when
 * measured, and their absence is read back as unset.
 */
#include "PlayerResult.h"

#include <array>
#include <charconv>
#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

/// Report members that are a moment's state, not a count of the run.
/// (fragments: those owned at the end, by prize kind.)
constexpr std::array<std::string_view, 6> kSnapshots = {
    "coins", "money", "bullets", "reached_title", "waiting_reason", "fragments"};

bool IsSnapshot(const std::string& key) {
    for (std::string_view s : kSnapshots)
        if (key == s) return true;
    return false;
}

// Accepts a text only when all of it is a number: "1500" gives 1500, while "12abc" and "" give
// nothing. from_chars ignores the locale, so the decimal sign is a dot everywhere.
std::optional<double> NumberOf(const Json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        double d = 0.0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return d;
    }
    return std::nullopt;
}

void AddInto(Json& into, const Json& from, bool top) {
    for (auto it = from.begin(); it != from.end(); ++it) {
        // Snapshot names are skipped at the outermost level only; a nested member that happens to
        // be called "money" is still added.
        if (top && IsSnapshot(it.key())) continue;
        const Json& v = it.value();
        if (v.is_object()) {
            Json& slot = into[it.key()];
            if (!slot.is_object()) slot = Json::object();
            AddInto(slot, v, false);
        } else if (v.is_boolean()) {
            continue;
        } else if (const auto n = NumberOf(v)) {
            Json& slot = into[it.key()];
            // A total stays an integer while both sides are integers, with a new slot (null)
            // counting as 0. One fractional or text value makes it a double from then on: 2 + 3
            // gives 5, adding "1.5" gives 6.5, and later integers are added to that double.
            const bool integral =
                v.is_number_integer() && (slot.is_null() || slot.is_number_integer());
            if (integral) {
                slot = (slot.is_null() ? 0 : slot.get<long long>()) + v.get<long long>();
            } else {
                slot = (slot.is_null() ? 0.0 : slot.get<double>()) + *n;
            }
        }
    }
}

}  // namespace

void AddReportCounters(Json& into, const Json& report) {
    if (!into.is_object()) into = Json::object();
    AddInto(into, report, true);
}

Json PlayerResult::ToJson() const {
    Json j;
    j["index"] = index;
    j["seed"] = seed;
    j["behaviour"] = behaviour;
    j["play_seconds"] = playSeconds;
    j["money_earned"] = moneyEarned;
    j["money_spent"] = moneySpent;
    j["coins_earned"] = coinsEarned;
    j["money_end"] = moneyEnd;
    j["coins_end"] = coinsEnd;
    j["counters"] = counters;
    Json t = Json::object();
    for (const auto& [name, reach] : thresholds) {
        Json r = Json::object();
        // Unset is written as null, not left out, because FromJson reads both keys with at(),
        // which throws on a missing one.
        r["day"] = reach.day ? Json(*reach.day) : Json(nullptr);
        r["play_hours"] = reach.playHours ? Json(*reach.playHours) : Json(nullptr);
        t[name] = r;
    }
    j["thresholds"] = t;
    j["sign_in_day"] = signInDay;
    j["money_by_minute"] = moneyByMinute;
    // Leaving the member out says the feature was not measured, which is different from a measured
    // 0.
    if (signInsCollected) j["sign_ins_collected"] = *signInsCollected;
    if (shopPurchases) j["shop_purchases"] = *shopPurchases;
    if (fragments) {
        Json f = Json::object();
        for (const auto& [kind, v] : *fragments)
            f[kind] = {{"gained", v.gained},
                       {"complete_day", v.completeDay ? Json(*v.completeDay) : Json(nullptr)}};
        j["fragments"] = f;
    }
    return j;
}

PlayerResult PlayerResult::FromJson(const Json& j) {
    PlayerResult r;
    r.index = j.at("index").get<int>();
    r.seed = j.at("seed").get<std::uint64_t>();
    r.behaviour = j.at("behaviour").get<std::string>();
    r.playSeconds = j.at("play_seconds").get<double>();
    r.moneyEarned = j.at("money_earned").get<double>();
    r.moneySpent = j.at("money_spent").get<double>();
    r.coinsEarned = j.at("coins_earned").get<double>();
    r.moneyEnd = j.at("money_end").get<float>();
    r.coinsEnd = j.at("coins_end").get<std::string>();
    r.counters = j.at("counters");
    for (auto it = j.at("thresholds").begin(); it != j.at("thresholds").end(); ++it) {
        ThresholdReach reach;
        if (!it.value().at("day").is_null()) reach.day = it.value().at("day").get<int>();
        if (!it.value().at("play_hours").is_null())
            reach.playHours = it.value().at("play_hours").get<double>();
        r.thresholds[it.key()] = reach;
    }
    r.signInDay = j.at("sign_in_day").get<std::vector<int>>();
    r.moneyByMinute = j.at("money_by_minute").get<std::vector<float>>();
    if (j.contains("sign_ins_collected"))
        r.signInsCollected = j.at("sign_ins_collected").get<int>();
    if (j.contains("shop_purchases")) r.shopPurchases = j.at("shop_purchases").get<int>();
    if (j.contains("fragments")) {
        // The map is created before the loop so that an empty "fragments" object comes back as
        // measured but empty, not as unset.
        r.fragments.emplace();
        for (const auto& [kind, v] : j.at("fragments").items()) {
            Fragments f;
            f.gained = v.at("gained").get<double>();
            if (!v.at("complete_day").is_null()) f.completeDay = v.at("complete_day").get<int>();
            (*r.fragments)[kind] = f;
        }
    }
    return r;
}
