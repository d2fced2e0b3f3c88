/*
 * Turns the per-player results into one JSON summary and renders such summaries as text. Summarize
 * sorts the players into a group of all and one per behaviour, and Group reduces each to
 * percentiles of rates, thresholds, sign-ins and fragments. SummaryTable and CompareTable read
 * only this JSON, so the keys written by Group and RunMeta::ToJson must match the ones they look
 * up; a lookup with at throws when its key is missing. PlayersCsv bypasses the summary and works
 * from the results themselves, sharing Totals and Hours with Group so that both show the same
 * rates.
 */
#include "Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

namespace {

using Json = nlohmann::ordered_json;

/// Report counters that are not rates of play.
const std::set<std::string> kNotRates = {"frames", "game_seconds"};

/// Readable names of the counters the game reports today; others show by their key.
const std::map<std::string, std::string> kLabels = {
    {"money_earned", "money earned ($)"},
    {"money_spent", "money spent ($)"},
    {"coins_earned", "coins earned"},
    {"levels_passed", "levels passed"},
    {"reward_levels_passed", "reward levels passed"},
    {"fevers", "fevers"},
    {"shots", "shots"},
    {"videos_requested", "videos offered and taken"},
    {"videos_shown", "videos shown"},
    {"videos_rewarded", "videos watched (rewarded)"},
    {"interstitials_shown", "interstitials shown"},
    {"declines", "video offers declined"},
    {"bullets_refilled", "bullets refilled"},
    {"birds_seen", "flying bonuses seen"},
    {"birds_paid", "flying bonuses paid"},
    {"store_windows_opened", "shop windows opened"},
    {"cards_scratched", "scratch cards scratched"},
    {"spins", "prize wheel spins"},
    {"shop_purchases", "shop purchases"},
    {"signin_days", "daily bonuses collected"},
};

// Keeps six significant digits, so that output stays short while small rates keep their precision:
// 123.456789 has exponent 2, so scale 1000, and gives 123.457; 0.00123456789 gives 0.00123457.
// Zero is returned early because its logarithm is minus infinity.
double Round(double v) {
    if (v == 0.0 || !std::isfinite(v)) return v;
    const double scale = std::pow(10.0, 5 - static_cast<int>(std::floor(std::log10(std::fabs(v)))));
    return std::round(v * scale) / scale;
}

Json ToJson(const Percentiles& p) {
    return Json{{"p10", Round(p.p10)}, {"median", Round(p.median)}, {"p90", Round(p.p90)}};
}

/// The per-hour rates of one player, by metric key, in a fixed order: the balances first,
/// then the report's top-level counters in the report's order, then the videos' totals.
std::vector<std::pair<std::string, double>> Totals(const PlayerResult& p) {
    // The values are totals over the whole run; Group and PlayersCsv divide them by Hours.
    std::vector<std::pair<std::string, double>> out = {{"money_earned", p.moneyEarned},
                                                       {"money_spent", p.moneySpent},
                                                       {"coins_earned", p.coinsEarned}};
    for (auto it = p.counters.begin(); it != p.counters.end(); ++it) {
        // Counters that are objects are left out here: videos and shop_purchases are summed below,
        // the others go through the nested part of Group.
        if (it.value().is_number() && !kNotRates.count(it.key()))
            out.emplace_back(it.key(), it.value().get<double>());
    }
    if (const auto v = p.counters.find("videos"); v != p.counters.end() && v->is_object()) {
        // The videos object has one entry per ad index, and a count that an entry lacks adds 0.
        // With shown 3 for one index and 2 for another, videos_shown is 5.
        double requested = 0, shown = 0, rewarded = 0;
        for (const auto& [index, counts] : v->items()) {
            requested += counts.value("requested", 0.0);
            shown += counts.value("shown", 0.0);
            rewarded += counts.value("rewarded", 0.0);
        }
        out.emplace_back("videos_requested", requested);
        out.emplace_back("videos_shown", shown);
        out.emplace_back("videos_rewarded", rewarded);
    }
    // The game's shop counter (money and fragment exchanges), else the profile's.
    if (const auto s = p.counters.find("shop_purchases"); s != p.counters.end() && s->is_object()) {
        // Both sources end up under the same key. With neither, the player has no entry, and Group
        // and PlayersCsv count it as 0 if another player has one.
        double bought = 0;
        for (const auto& [kind, n] : s->items())
            if (n.is_number()) bought += n.get<double>();
        out.emplace_back("shop_purchases", bought);
    } else if (p.shopPurchases) {
        out.emplace_back("shop_purchases", *p.shopPurchases);
    }
    return out;
}

double Hours(const PlayerResult& p) {
    // For a player with no play time, dividing by 1 returns its total as it is and avoids a
    // division by zero.
    return p.playSeconds > 0 ? p.playSeconds / 3600.0 : 1.0;
}

// The blocks below share a pattern: collect one value per player, then reduce the list with
// Percentiles::Of. They differ in who is left out: rates count a missing value as 0, while
// thresholds take only the players that reached them, and collected sign-ins and fragments only
// those whose results track them.
Json Group(const std::vector<const PlayerResult*>& players, int days) {
    Json g;
    g["players"] = players.size();
    double hours = 0;
    for (const PlayerResult* p : players) hours += p->playSeconds / 3600.0;
    g["play_hours"] = Round(hours);
    // Per-hour rates: keys in first-seen order over the players (sorted by index).
    std::vector<std::string> keys;
    std::map<std::string, std::vector<double>> rates;
    for (const PlayerResult* p : players) {
        for (const auto& [key, total] : Totals(*p)) {
            // The test must come before rates[key], which creates the entry. keys holds the
            // first-seen order that the sorted map loses.
            if (!rates.count(key)) keys.push_back(key);
            rates[key].push_back(total / Hours(*p));
        }
    }
    Json perHour = Json::object();
    for (const std::string& key : keys) {
        std::vector<double> v = rates[key];
        // The zeros go at the end, so positions no longer match players; that does not matter, as
        // Of sorts. With 10 players of whom 2 have a rate of 5, the median is 0 and p90 is 5.
        v.resize(players.size(), 0.0);  // a player whose build lacked it: none happened
        perHour[key] = ToJson(Percentiles::Of(v));
    }
    g["per_hour"] = perHour;
    // Videos shown per hour by ad index.
    std::map<std::string, std::vector<double>> byIndex;
    for (const PlayerResult* p : players) {
        if (const auto v = p->counters.find("videos"); v != p->counters.end() && v->is_object())
            for (const auto& [index, counts] : v->items())
                byIndex[index].push_back(counts.value("shown", 0.0) / Hours(*p));
    }
    Json videos = Json::object();
    // Ad indices are string keys in a sorted map, so 10 comes before 2 in the output. Players
    // without an entry for an index count as 0.
    for (auto& [index, v] : byIndex) {
        v.resize(players.size(), 0.0);
        videos[index] = ToJson(Percentiles::Of(v));
    }
    g["videos_shown_per_hour_by_ad_index"] = videos;
    // Redeem thresholds.
    Json thresholds = Json::object();
    std::vector<std::string> names;
    for (const PlayerResult* p : players)
        for (const auto& [name, reach] : p->thresholds)
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    for (const std::string& name : names) {
        std::vector<double> d, h;
        for (const PlayerResult* p : players) {
            const auto it = p->thresholds.find(name);
            // Only players that reached the threshold enter the lists, so the percentiles must be
            // read together with reached and of. If 3 of 100 got there on days 2, 4 and 7, the
            // median day is 4 although 97 never did. BalanceWatch sets playHours together with
            // day, so testing day covers both.
            if (it != p->thresholds.end() && it->second.day) {
                d.push_back(*it->second.day);
                h.push_back(*it->second.playHours);
            }
        }
        Json t;
        t["reached"] = d.size();
        t["of"] = players.size();
        t["within_days"] = days;
        // Null marks a threshold that nobody reached; both tables test for it before they read
        // percentiles.
        t["day"] = d.empty() ? Json(nullptr) : ToJson(Percentiles::Of(d));
        t["play_hours"] = h.empty() ? Json(nullptr) : ToJson(Percentiles::Of(h));
        thresholds[name] = t;
    }
    g["thresholds"] = thresholds;
    // Sign-in: the days on which a sign-in was offered, and the series' day reached.
    std::vector<double> offered, reachedDay;
    for (const PlayerResult* p : players) {
        // Days without an offer are stored as 0: the days 1, 2, 0, 3 give 3 days offered and a
        // series day of 3.
        offered.push_back(static_cast<double>(
            std::count_if(p->signInDay.begin(), p->signInDay.end(), [](int d) { return d > 0; })));
        reachedDay.push_back(p->signInDay.empty()
                                 ? 0.0
                                 : *std::max_element(p->signInDay.begin(), p->signInDay.end()));
    }
    g["sign_in_days_offered"] = ToJson(Percentiles::Of(offered));
    g["sign_in_day_reached"] = ToJson(Percentiles::Of(reachedDay));
    std::vector<double> collected;
    for (const PlayerResult* p : players) {
        // The game's daily-bonus counter, else the profile's.
        if (const auto s = p->counters.find("signin_days");
            s != p->counters.end() && s->is_number())
            collected.push_back(s->get<double>());
        else if (p->signInsCollected)
            collected.push_back(*p->signInsCollected);
    }
    // Left out entirely when no player has a figure, and SummaryTable then skips its line.
    if (!collected.empty()) g["sign_ins_collected"] = ToJson(Percentiles::Of(collected));
    // Prize fragments, by prize kind: gained per hour, and the day one prize was complete.
    std::vector<std::string> kinds;
    for (const PlayerResult* p : players)
        if (p->fragments)
            for (const auto& [kind, f] : *p->fragments)
                if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                    kinds.push_back(kind);
    if (!kinds.empty()) {
        Json fragments = Json::object();
        for (const std::string& kind : kinds) {
            std::vector<double> kindPerHour, completeDays;
            for (const PlayerResult* p : players) {
                // A player without the fragment feature is left out, while one that has it but
                // never saw this kind counts as 0. That is why "of" below is the length of this
                // list and not the number of players.
                if (!p->fragments) continue;
                const auto it = p->fragments->find(kind);
                kindPerHour.push_back(it == p->fragments->end() ? 0.0
                                                                : it->second.gained / Hours(*p));
                if (it != p->fragments->end() && it->second.completeDay)
                    completeDays.push_back(*it->second.completeDay);
            }
            Json k;
            k["per_hour"] = ToJson(Percentiles::Of(kindPerHour));
            k["completed"] = completeDays.size();
            k["of"] = kindPerHour.size();
            k["within_days"] = days;
            k["complete_day"] =
                completeDays.empty() ? Json(nullptr) : ToJson(Percentiles::Of(completeDays));
            fragments[kind] = k;
        }
        g["fragments"] = fragments;
    }
    // The other counters of the report, per hour (drops by kind, forms asked for, earnings by
    // source), as medians.
    Json other = Json::object();
    std::map<std::string, std::map<std::string, std::vector<double>>> nested;
    std::vector<std::string> nestedKeys;
    for (const PlayerResult* p : players) {
        for (auto it = p->counters.begin(); it != p->counters.end(); ++it) {
            // Plain numbers, videos and shop_purchases are dealt with by Totals.
            if (!it.value().is_object() || it.key() == "videos" || it.key() == "shop_purchases")
                continue;
            if (!nested.count(it.key())) nestedKeys.push_back(it.key());
            for (const auto& [k, v] : it.value().items())
                if (v.is_number()) nested[it.key()][k].push_back(v.get<double>() / Hours(*p));
        }
    }
    for (const std::string& key : nestedKeys) {
        Json m = Json::object();
        for (auto& [k, v] : nested[key]) {
            // Padded like the rates, so a kind missing from more than half of the players gets a
            // median of 0.
            v.resize(players.size(), 0.0);
            m[k] = Round(Percentiles::Of(v).median);
        }
        other[key] = m;
    }
    g["other_counters_per_hour_median"] = other;
    return g;
}

std::string Fixed(double v) {
    char buf[32];
    const double a = std::fabs(v);
    std::snprintf(buf, sizeof buf,
                  a >= 1000  ? "%.0f"
                  : a >= 10  ? "%.1f"
                  : a >= 0.1 ? "%.2f"
                             : "%.3f",
                  v);
    return buf;
}

// With right set the text is aligned to the right, as for numbers. Text that is already too long
// comes back whole, so a column shifts rather than loses digits. The width counts bytes.
std::string Pad(const std::string& s, std::size_t width, bool right = true) {
    if (s.size() >= width) return s;
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

std::string Label(const std::string& key) {
    const auto it = kLabels.find(key);
    return it != kLabels.end() ? it->second : key;
}

std::vector<std::string> BehaviourNames(const Json& summary) {
    std::vector<std::string> names;
    // An ordered_json object keeps the order in which keys were added, so the columns follow the
    // first appearance of each behaviour among the players.
    for (const auto& [name, g] : summary.at("groups").items())
        if (name != "all") names.push_back(name);
    return names;
}

}  // namespace

Json RunMeta::ToJson() const {
    return Json{{"config", config},
                {"players", players},
                {"days", days},
                {"minutes_per_day", minutesPerDay},
                {"seed", seed}};
}

// Reads the keys that ToJson writes. A missing one throws, while extra ones, such as the
// play_hours that Summarize adds to the run object, are ignored.
RunMeta RunMeta::FromJson(const Json& j) {
    RunMeta m;
    m.config = j.at("config").get<std::string>();
    m.players = j.at("players").get<int>();
    m.days = j.at("days").get<int>();
    m.minutesPerDay = j.at("minutes_per_day").get<double>();
    m.seed = j.at("seed").get<std::uint64_t>();
    return m;
}

// Takes the list by value because it sorts it in place; the caller's list keeps its order. An
// empty list gives a default Percentiles.
Percentiles Percentiles::Of(std::vector<double> values) {
    Percentiles p;
    if (values.empty()) return p;
    std::sort(values.begin(), values.end());
    auto at = [&values](double q) {
        // Interpolates linearly between neighbours. For 1, 2, 3, 4, 5 the position of p10 is 0.1 *
        // 4 = 0.4, which gives 1.4; the median is 3, and p90, at position 3.6, is 4.6.
        const double pos = q * static_cast<double>(values.size() - 1);
        const auto lo = static_cast<std::size_t>(std::floor(pos));
        // With one value, lo + 1 would lie past the end; the clamp makes all three percentiles
        // that value.
        const std::size_t hi = std::min(lo + 1, values.size() - 1);
        return values[lo] + (values[hi] - values[lo]) * (pos - static_cast<double>(lo));
    };
    p.p10 = at(0.1);
    p.median = at(0.5);
    p.p90 = at(0.9);
    return p;
}

Json Summarize(const RunMeta& meta, const std::vector<PlayerResult>& players) {
    Json s;
    s["run"] = meta.ToJson();
    double hours = 0;
    for (const PlayerResult& p : players) hours += p.playSeconds / 3600.0;
    s["run"]["play_hours"] = Round(hours);
    Json groups = Json::object();
    std::vector<const PlayerResult*> all;
    std::vector<std::string> order;
    std::map<std::string, std::vector<const PlayerResult*>> byBehaviour;
    for (const PlayerResult& p : players) {
        // The groups hold pointers into players, which spares copying the results. They stay valid
        // because the list is not changed while the summary is built.
        all.push_back(&p);
        if (!byBehaviour.count(p.behaviour)) order.push_back(p.behaviour);
        byBehaviour[p.behaviour].push_back(&p);
    }
    groups["all"] = Group(all, meta.days);
    for (const std::string& b : order) groups[b] = Group(byBehaviour[b], meta.days);
    s["groups"] = groups;
    return s;
}

std::string SummaryTable(const Json& summary) {
    std::ostringstream out;
    const Json& run = summary.at("run");
    const Json& all = summary.at("groups").at("all");
    const std::vector<std::string> behaviours = BehaviourNames(summary);
    out << "tumble-sim: " << run.at("players").get<int>() << " players x "
        << run.at("days").get<int>() << " days x " << Fixed(run.at("minutes_per_day").get<double>())
        << " min a day (" << Fixed(run.at("play_hours").get<double>()) << " h of play), seed "
        << run.at("seed").get<std::uint64_t>() << ", " << run.at("config").get<std::string>()
        << "\n\n";
    constexpr std::size_t kLabel = 30, kNum = 10;
    std::vector<std::size_t> widths;
    // A long behaviour name widens its column, leaving two spaces before it.
    for (const std::string& b : behaviours)
        widths.push_back(std::max<std::size_t>(kNum, b.size() + 2));
    out << Pad("per hour of play", kLabel, false) << Pad("all players", kNum * 3)
        << "   median by behaviour\n";
    out << Pad("", kLabel, false) << Pad("p10", kNum) << Pad("median", kNum) << Pad("p90", kNum);
    for (std::size_t i = 0; i < behaviours.size(); ++i) out << Pad(behaviours[i], widths[i]);
    out << "\n";
    // pick finds the matching figures inside one behaviour's group and must return a pointer into
    // summary, not into a copy that is gone by the time it is read. Null prints as a dash.
    auto row = [&](const std::string& label, const Json& p,
                   const std::function<const Json*(const Json&)>& pick) {
        out << Pad(label, kLabel, false) << Pad(Fixed(p.at("p10").get<double>()), kNum)
            << Pad(Fixed(p.at("median").get<double>()), kNum)
            << Pad(Fixed(p.at("p90").get<double>()), kNum);
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            const Json* q = pick(summary.at("groups").at(behaviours[i]));
            out << Pad(q ? Fixed(q->at("median").get<double>()) : "-", widths[i]);
        }
        out << "\n";
    };
    for (const auto& [key, p] : all.at("per_hour").items()) {
        row(Label(key), p, [&key](const Json& g) -> const Json* {
            // A behaviour's group has only the keys its own players reported, so a key found in
            // the group of all may be missing here.
            const auto it = g.at("per_hour").find(key);
            return it == g.at("per_hour").end() ? nullptr : &*it;
        });
    }
    for (const auto& [index, p] : all.at("videos_shown_per_hour_by_ad_index").items()) {
        row("  videos shown, ad index " + index, p, [&index](const Json& g) -> const Json* {
            const Json& v = g.at("videos_shown_per_hour_by_ad_index");
            const auto it = v.find(index);
            return it == v.end() ? nullptr : &*it;
        });
    }
    // The spacing of this heading matches the widths used in the rows: 30, then 7 plus 4 spaces,
    // then 27. Change them together. A count such as 100/100 fills its 7 characters exactly.
    out << "\nredeem thresholds             reached    day p10 / median / p90     play hours p10 / "
           "median / p90\n";
    for (const auto& [name, t] : all.at("thresholds").items()) {
        out << Pad(name, kLabel, false)
            << Pad(std::to_string(t.at("reached").get<int>()) + "/" +
                       std::to_string(t.at("of").get<int>()),
                   7, false)
            << "    ";
        // day and play_hours are null together, so the row ends here before either is read.
        if (t.at("day").is_null()) {
            out << "not within " << t.at("within_days").get<int>() << " days\n";
            continue;
        }
        const Json& d = t.at("day");
        const Json& h = t.at("play_hours");
        out << Pad(Fixed(d.at("p10").get<double>()) + " / " + Fixed(d.at("median").get<double>()) +
                       " / " + Fixed(d.at("p90").get<double>()),
                   27, false)
            << Fixed(h.at("p10").get<double>()) << " / " << Fixed(h.at("median").get<double>())
            << " / " << Fixed(h.at("p90").get<double>()) << "\n";
    }
    const Json& offered = all.at("sign_in_days_offered");
    const Json& reached = all.at("sign_in_day_reached");
    out << "\nsign-in days offered          " << Fixed(offered.at("p10").get<double>()) << " / "
        << Fixed(offered.at("median").get<double>()) << " / "
        << Fixed(offered.at("p90").get<double>()) << " (p10 / median / p90); series day reached "
        << Fixed(reached.at("median").get<double>()) << " (median)\n";
    auto three = [](const Json& p) {
        return Fixed(p.at("p10").get<double>()) + " / " + Fixed(p.at("median").get<double>()) +
               " / " + Fixed(p.at("p90").get<double>());
    };
    if (all.contains("sign_ins_collected"))
        out << "sign-ins collected            " << three(all.at("sign_ins_collected"))
            << " (p10 / median / p90)\n";
    if (all.contains("fragments")) {
        out << "\nprize fragments               per hour p10 / median / p90    one prize "
               "complete\n";
        for (const auto& [kind, f] : all.at("fragments").items()) {
            out << Pad(kind, kLabel, false) << Pad(three(f.at("per_hour")), 31, false);
            if (f.at("complete_day").is_null())
                out << "not within " << f.at("within_days").get<int>() << " days\n";
            else
                out << f.at("completed").get<int>() << "/" << f.at("of").get<int>() << ", day "
                    << three(f.at("complete_day")) << "\n";
        }
    }
    return out.str();
}

// Puts two summaries side by side with A as the base. Each side is reduced to its own medians
// first, so B - A is the difference of two medians and not the median of per-player differences.
std::string CompareTable(const Json& a, const Json& b) {
    std::ostringstream out;
    out << "compare (medians over all players)   " << a.at("run").at("config").get<std::string>()
        << "  vs  " << b.at("run").at("config").get<std::string>() << "\n\n";
    constexpr std::size_t kLabel = 30, kNum = 12;
    out << Pad("per hour of play", kLabel, false) << Pad("A", kNum) << Pad("B", kNum)
        << Pad("B - A", kNum) << Pad("change", kNum) << "\n";
    const Json& pa = a.at("groups").at("all").at("per_hour");
    const Json& pb = b.at("groups").at("all").at("per_hour");
    // A's keys in A's order, then those only B has, so a rate that is new in B still gets a row.
    std::vector<std::string> keys;
    for (const auto& [k, v] : pa.items()) keys.push_back(k);
    for (const auto& [k, v] : pb.items())
        if (!pa.contains(k)) keys.push_back(k);
    for (const std::string& k : keys) {
        const bool inA = pa.contains(k), inB = pb.contains(k);
        const double va = inA ? pa.at(k).at("median").get<double>() : 0.0;
        const double vb = inB ? pb.at(k).at("median").get<double>() : 0.0;
        std::string change = "-";
        // A percentage needs both sides and a base other than 0. Dividing by the absolute base
        // keeps the sign of B - A: from 4 to 5 gives +25.0%, from -4 to -5 gives -25.0%.
        if (inA && inB && va != 0.0) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%+.1f%%", (vb - va) / std::fabs(va) * 100.0);
            change = buf;
        }
        out << Pad(Label(k), kLabel, false) << Pad(inA ? Fixed(va) : "-", kNum)
            << Pad(inB ? Fixed(vb) : "-", kNum) << Pad(inA && inB ? Fixed(vb - va) : "-", kNum)
            << Pad(change, kNum) << "\n";
    }
    out << "\nredeem thresholds (reached; median day)\n";
    const Json& ta = a.at("groups").at("all").at("thresholds");
    const Json& tb = b.at("groups").at("all").at("thresholds");
    auto cell = [](const Json& t, const std::string& name) {
        if (!t.contains(name)) return std::string("-");
        const Json& x = t.at(name);
        // Builds a text such as "12/100; day 3.50" or "0/100; not within 7 days", where the number
        // of days comes from that side's own run.
        std::string s = std::to_string(x.at("reached").get<int>()) + "/" +
                        std::to_string(x.at("of").get<int>());
        s += x.at("day").is_null()
                 ? "; not within " + std::to_string(x.at("within_days").get<int>()) + " days"
                 : "; day " + Fixed(x.at("day").at("median").get<double>());
        return s;
    };
    for (const auto& [name, t] : ta.items())
        out << Pad(name, kLabel, false) << Pad(cell(ta, name), 26, false) << cell(tb, name) << "\n";
    return out.str();
}

std::string PlayersCsv(const std::vector<PlayerResult>& players) {
    // Columns: fixed ones, then every per-hour rate any player has, then the thresholds.
    std::vector<std::string> rateKeys, thresholdKeys;
    // A first pass collects the columns over all players, since one may lack a rate that others
    // have and each row must line up with the header.
    for (const PlayerResult& p : players) {
        for (const auto& [key, total] : Totals(p))
            if (std::find(rateKeys.begin(), rateKeys.end(), key) == rateKeys.end())
                rateKeys.push_back(key);
        for (const auto& [name, reach] : p.thresholds)
            if (std::find(thresholdKeys.begin(), thresholdKeys.end(), name) == thresholdKeys.end())
                thresholdKeys.push_back(name);
    }
    std::ostringstream out;
    out << "index,seed,behaviour,play_hours,money_end,coins_end";
    for (const std::string& k : rateKeys) out << "," << k << "_per_hour";
    for (const std::string& k : thresholdKeys) out << "," << k << "_day," << k << "_play_hours";
    out << ",sign_in_days\n";
    for (const PlayerResult& p : players) {
        out << p.index << "," << p.seed << "," << p.behaviour << ","
            << Round(p.playSeconds / 3600.0) << "," << Round(p.moneyEnd) << "," << p.coinsEnd;
        const auto totals = Totals(p);
        for (const std::string& k : rateKeys) {
            const auto it = std::find_if(totals.begin(), totals.end(),
                                         [&k](const auto& t) { return t.first == k; });
            // A missing rate is written as 0, as in the summary, while a threshold not reached
            // leaves its two fields blank below, so that it cannot be taken for day 0.
            out << "," << (it == totals.end() ? 0.0 : Round(it->second / Hours(p)));
        }
        for (const std::string& k : thresholdKeys) {
            const auto it = p.thresholds.find(k);
            if (it != p.thresholds.end() && it->second.day)
                out << "," << *it->second.day << "," << Round(*it->second.playHours);
            else
                out << ",,";
        }
        out << ",";
        // The whole list is one field, separated by spaces so that it adds no columns: "1 2 0 3"
        // for four days with no offer on the third.
        for (std::size_t i = 0; i < p.signInDay.size(); ++i)
            out << (i ? " " : "") << p.signInDay[i];
        out << "\n";
    }
    return out.str();
}
