#include "server/ConfigChecker.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "engine/text/BigInteger.h"
#include "engine/text/Parse.h"

std::string ConfigProblem::ToString() const {
    return path.empty() ? message : path + ": " + message;
}

namespace {

using Json = nlohmann::ordered_json;

/// The prize kinds, as the configuration keys them.
constexpr std::array<std::string_view, 8> kPrizeKinds = {"IPhone", "IPad",  "EarPhone", "Mac",
                                                         "SK",     "Cheng", "YanYing",  "ZhaZhiJi"};

constexpr std::size_t kWeightsPerThreshold = 5;  // coin and money obstacle values
constexpr std::size_t kWheelSectors = 8;
constexpr std::size_t kSignInDays = 7;
constexpr int32_t kMaxMatchCount = 9;  // cells of a scratch card

/// "a string", "an array": the JSON type of a value with its article.
std::string aType(const Json& value) {
    std::string name = value.type_name();
    bool vowel =
        !name.empty() && std::string_view("aeiou").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + name;
}

/// A text as JSON writes it: quoted, with escapes.
std::string quote(std::string_view text) {
    return Json(std::string(text)).dump();
}

std::string memberPath(const std::string& base, std::string_view name) {
    return base.empty() ? std::string(name) : base + "." + std::string(name);
}
std::string keyPath(const std::string& base, std::string_view key) {
    return base + "[" + quote(key) + "]";
}
std::string indexPath(const std::string& base, std::size_t index) {
    return base + "[" + std::to_string(index) + "]";
}

/// Walks a document and collects every problem with its path. Each check reports what it
/// finds and returns the parsed value (or null) so that callers can check further.
class Checker {
  public:
    explicit Checker(std::vector<ConfigProblem>& problems) : problems_(problems) {}

    void add(std::string path, std::string message) {
        problems_.push_back({std::move(path), std::move(message)});
    }

    /// Member `name` of `obj`; reports it when absent.
    const Json* member(const Json& obj, const std::string& base, std::string_view name) {
        auto it = obj.find(name);
        if (it == obj.end() || it->is_null()) {
            add(memberPath(base, name), "is missing");
            return nullptr;
        }
        return &*it;
    }

    const std::string* text(const Json& value, const std::string& path) {
        if (!value.is_string()) {
            add(path, "is " + aType(value) + ", not a string");
            return nullptr;
        }
        return value.get_ptr<const std::string*>();
    }

    /// A non-empty object (`what` names its entries in messages).
    const Json* object(const Json& value, const std::string& path) {
        if (!value.is_object()) {
            add(path, "is " + aType(value) + ", not an object");
            return nullptr;
        }
        if (value.empty()) {
            add(path, "is empty");
            return nullptr;
        }
        return &value;
    }

    const Json* list(const Json& value, const std::string& path) {
        if (!value.is_array()) {
            add(path, "is " + aType(value) + ", not a list");
            return nullptr;
        }
        if (value.empty()) {
            add(path, "is empty");
            return nullptr;
        }
        return &value;
    }

    // Numeric texts, parsed as their readers parse them. `t` is the text, `path` where it is.
    std::optional<int32_t> parseInt(std::string_view t, const std::string& path) {
        auto v = engine::TryParseInt(t);
        if (!v) add(path, quote(t) + " is not an integer");
        return v;
    }
    std::optional<float> parseDecimal(std::string_view t, const std::string& path) {
        auto v = engine::TryParseFloat(t);
        if (!v) add(path, quote(t) + " is not a decimal");
        return v;
    }
    std::optional<engine::BigInteger> parseCoins(std::string_view t, const std::string& path) {
        auto v = engine::BigInteger::TryParse(t);
        if (!v) add(path, quote(t) + " is not a whole number of coins");
        return v;
    }

    // The same, for a JSON value that must be a string.
    std::optional<int32_t> intText(const Json& value, const std::string& path) {
        const auto* t = text(value, path);
        return t ? parseInt(*t, path) : std::nullopt;
    }
    std::optional<float> decimalText(const Json& value, const std::string& path) {
        const auto* t = text(value, path);
        return t ? parseDecimal(*t, path) : std::nullopt;
    }
    std::optional<engine::BigInteger> coinsText(const Json& value, const std::string& path) {
        const auto* t = text(value, path);
        return t ? parseCoins(*t, path) : std::nullopt;
    }

    /// "a,b" of two numbers with a ≤ b, each parsed by `parse`.
    template <typename Parse>
    void rangeText(const Json& value, const std::string& path, Parse parse) {
        const auto* t = text(value, path);
        if (!t) return;
        auto comma = t->find(',');
        if (comma == std::string::npos || t->find(',', comma + 1) != std::string::npos) {
            add(path, quote(*t) + " is not two numbers joined by a comma");
            return;
        }
        auto low = (this->*parse)(std::string_view(*t).substr(0, comma), path);
        auto high = (this->*parse)(std::string_view(*t).substr(comma + 1), path);
        if (low && high && *high < *low)
            add(path, quote(*t) + " has its minimum above its maximum");
    }

    /// Walks a non-empty map whose keys parse with `parseKey`, checks each value with
    /// `checkValue`, and requires the keys to rise strictly (or fall, when `descending`).
    template <typename Key>
    void thresholdMap(const Json& value, const std::string& path,
                      std::optional<Key> (Checker::*parseKey)(std::string_view, const std::string&),
                      const std::function<void(const Json&, const std::string&)>& checkValue,
                      bool descending = false) {
        const auto* map = object(value, path);
        if (!map) return;
        std::optional<Key> previous;
        std::string previousText;
        for (const auto& [key, entry] : map->items()) {
            auto at = keyPath(path, key);
            auto parsed = (this->*parseKey)(key, at);
            if (parsed && previous) {
                bool inOrder = descending ? *parsed < *previous : *previous < *parsed;
                if (!inOrder) {
                    add(at, "threshold " + quote(key) + " is not " +
                                (descending ? "below" : "above") + " the one before it, " +
                                quote(previousText));
                }
            }
            if (parsed) {
                previous = parsed;
                previousText = key;
            }
            checkValue(entry, at);
        }
    }

    /// A non-empty map from any key to a value checked by `checkValue`.
    void anyMap(const Json& value, const std::string& path,
                const std::function<void(const Json&, const std::string&)>& checkValue) {
        const auto* map = object(value, path);
        if (!map) return;
        for (const auto& [key, entry] : map->items()) checkValue(entry, keyPath(path, key));
    }

    /// A list of exactly `count` decimal weights.
    void weightList(const Json& value, const std::string& path, std::size_t count) {
        const auto* items = list(value, path);
        if (!items) return;
        if (items->size() != count) {
            add(path,
                "has " + std::to_string(items->size()) + " weights, not " + std::to_string(count));
        }
        for (std::size_t i = 0; i < items->size(); ++i)
            decimalText((*items)[i], indexPath(path, i));
    }

    /// An amount whose reading depends on its currency: whole coins for "gold", bullets for
    /// "ball", a decimal for "dollar".
    void amountOf(std::string_view type, const Json& value, const std::string& path) {
        if (type == "gold") {
            coinsText(value, path);
        } else if (type == "ball") {
            intText(value, path);
        } else {
            decimalText(value, path);
        }
    }

    /// An object entry whose members are all texts; returns the entry when it is an object.
    const Json* textEntry(const Json& value, const std::string& path,
                          std::initializer_list<std::string_view> members) {
        if (!value.is_object()) {
            add(path, "is " + aType(value) + ", not an object");
            return nullptr;
        }
        for (auto name : members) {
            if (const auto* m = member(value, path, name)) text(*m, memberPath(path, name));
        }
        return &value;
    }

    /// Whether an object entry has a text member `name`.
    static bool hasText(const Json& entry, std::string_view name) {
        auto it = entry.find(name);
        return it != entry.end() && it->is_string();
    }

    /// The text member `name` of an entry already known to be an object, or "".
    static std::string textOf(const Json& entry, std::string_view name) {
        auto it = entry.find(name);
        return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
    }

  private:
    std::vector<ConfigProblem>& problems_;
};

/// Parser messages start with an "[json.exception...] " tag that says nothing to a reader.
std::string parseMessage(const std::exception& e) {
    std::string_view what = e.what();
    if (auto close = what.find("] ");
        !what.empty() && what.front() == '[' && close != std::string_view::npos) {
        what.remove_prefix(close + 2);
    }
    return std::string(what);
}

/// Checks one member's value found at `path`.
using MemberCheck = std::function<void(Checker&, const Json&, const std::string&)>;

struct MemberRule {
    std::string_view name;
    MemberCheck check;
};

MemberCheck text() {
    return [](Checker& c, const Json& v, const std::string& p) { c.text(v, p); };
}
MemberCheck integer() {
    return [](Checker& c, const Json& v, const std::string& p) { c.intText(v, p); };
}
MemberCheck decimal() {
    return [](Checker& c, const Json& v, const std::string& p) { c.decimalText(v, p); };
}
MemberCheck coins() {
    return [](Checker& c, const Json& v, const std::string& p) { c.coinsText(v, p); };
}
/// An integer of at least `least`.
MemberCheck integerFrom(int32_t least) {
    return [least](Checker& c, const Json& v, const std::string& p) {
        if (auto n = c.intText(v, p); n && *n < least) {
            c.add(p, quote(v.get<std::string>()) + " is below " + std::to_string(least));
        }
    };
}
/// A map of money thresholds (rising) to values checked by `value`.
MemberCheck moneyThresholds(MemberCheck value) {
    return [value](Checker& c, const Json& v, const std::string& p) {
        c.thresholdMap<float>(v, p, &Checker::parseDecimal,
                              [&](const Json& e, const std::string& at) { value(c, e, at); });
    };
}
/// A map of any keys to decimal weights.
MemberCheck weights() {
    return [](Checker& c, const Json& v, const std::string& p) {
        c.anyMap(v, p, [&](const Json& e, const std::string& at) { c.decimalText(e, at); });
    };
}
MemberCheck weightList() {
    return [](Checker& c, const Json& v, const std::string& p) {
        c.weightList(v, p, kWeightsPerThreshold);
    };
}

void checkBoxRewardGold(Checker& c, const Json& v, const std::string& p) {
    const auto* map = c.object(v, p);
    if (!map) return;
    for (const auto& [amount, weight] : map->items()) {
        auto at = keyPath(p, amount);
        c.parseCoins(amount, at);
        c.decimalText(weight, at);
    }
}

void checkBoxRewardDollarTable(Checker& c, const Json& v, const std::string& p) {
    const auto* map = c.object(v, p);
    if (!map) return;
    for (const auto& [cents, weight] : map->items()) {
        auto at = keyPath(p, cents);
        c.parseDecimal(cents, at);
        c.decimalText(weight, at);
    }
}

/// The eight slots of one threshold, in wheel order.
void checkWheel(Checker& c, const Json& v, const std::string& p) {
    const auto* slots = c.list(v, p);
    if (!slots) return;
    if (slots->size() != kWheelSectors) {
        c.add(p, "has " + std::to_string(slots->size()) + " slots, not " +
                     std::to_string(kWheelSectors));
    }
    for (std::size_t i = 0; i < slots->size(); ++i) {
        auto at = indexPath(p, i);
        const auto* slot = c.textEntry((*slots)[i], at, {"type", "num", "weight"});
        if (!slot) continue;
        auto type = Checker::textOf(*slot, "type");
        if (Checker::hasText(*slot, "type") && type != "gold" && type != "dollar" &&
            type != "ball") {
            c.add(memberPath(at, "type"), quote(type) + " is not \"gold\", \"dollar\" or \"ball\"");
        }
        if (Checker::hasText(*slot, "num")) c.amountOf(type, (*slot)["num"], memberPath(at, "num"));
        if (Checker::hasText(*slot, "weight")) {
            c.decimalText((*slot)["weight"], memberPath(at, "weight"));
        }
    }
}

/// The scratch card's maps: weights by money (the reader takes the last threshold above the
/// balance, so thresholds fall), and a prize and unit for every match count they can draw.
void checkScratchReward(Checker& c, const Json& init, const Json& v, const std::string& p) {
    const auto* rewards = c.object(v, p);
    if (!rewards) return;
    const auto units = init.value("scratchRewardUnit", Json::object());
    for (const auto& [count, amount] : rewards->items()) {
        // A gold prize is read as an integer, any other as a decimal.
        auto unit = units.is_object() ? Checker::textOf(units, count) : std::string();
        if (unit == "gold") {
            c.intText(amount, keyPath(p, count));
        } else {
            c.decimalText(amount, keyPath(p, count));
        }
    }
}

void checkScratchUnits(Checker& c, const Json& v, const std::string& p) {
    c.anyMap(v, p, [&](const Json& e, const std::string& at) {
        const auto* unit = c.text(e, at);
        if (unit && *unit != "gold" && *unit != "dollar") {
            c.add(at, quote(*unit) + " is not \"gold\" or \"dollar\"");
        }
    });
}

void checkScratchWeight(Checker& c, const Json& init, const Json& v, const std::string& p) {
    // A map that is absent or of the wrong shape has been reported already.
    auto lacks = [&](std::string_view member, const std::string& key) {
        auto it = init.find(member);
        return it != init.end() && it->is_object() && !it->contains(key);
    };
    c.thresholdMap<float>(
        v, p, &Checker::parseDecimal,
        [&](const Json& table, const std::string& at) {
            const auto* map = c.object(table, at);
            if (!map) return;
            for (const auto& [key, weight] : map->items()) {
                auto entryAt = keyPath(at, key);
                c.decimalText(weight, entryAt);
                auto count = c.parseInt(key, entryAt);
                if (!count) continue;
                if (*count < 0 || *count > kMaxMatchCount) {
                    c.add(entryAt, "match count " + quote(key) + " is not between 0 and 9");
                    continue;
                }
                if (*count == 0) continue;
                auto countKey = std::to_string(*count);
                for (auto member : {"scratchReward", "scratchRewardUnit"}) {
                    if (lacks(member, countKey)) {
                        c.add(keyPath(memberPath("init", member), countKey),
                              "is missing (drawn by " + entryAt + ")");
                    }
                }
            }
        },
        /*descending=*/true);
}

void checkFragmentMax(Checker& c, const Json& v, const std::string& p) {
    const auto* map = c.object(v, p);
    if (!map) return;
    for (auto kind : kPrizeKinds) {
        auto at = keyPath(p, kind);
        auto it = map->find(kind);
        if (it == map->end()) {
            c.add(at, "is missing");
        } else if (auto needed = c.intText(*it, at); needed && *needed < 1) {
            c.add(at, quote(it->get<std::string>()) + " is below 1");
        }
    }
}

void checkFragmentCounts(Checker& c, const Json& v, const std::string& p) {
    const auto* t = c.text(v, p);
    if (!t) return;
    std::string_view rest = *t;
    for (;;) {
        auto comma = rest.find(',');
        c.parseDecimal(rest.substr(0, comma), p);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

void checkSignIn(Checker& c, const Json& v, const std::string& p) {
    const auto* days = c.list(v, p);
    if (!days) return;
    if (days->size() < kSignInDays) {
        c.add(p, "has " + std::to_string(days->size()) + " days, needs " +
                     std::to_string(kSignInDays));
    }
    for (std::size_t i = 0; i < days->size(); ++i) {
        auto at = indexPath(p, i);
        const auto* day = c.textEntry((*days)[i], at, {"image_name", "type", "num"});
        if (!day) continue;
        auto type = Checker::textOf(*day, "type");
        // Any type other than coins or money is a prize fragment, whose num goes unread.
        if ((type == "gold" || type == "dollar") && Checker::hasText(*day, "num")) {
            c.amountOf(type, (*day)["num"], memberPath(at, "num"));
        }
    }
}

/// The economy record's members, in document order.
std::vector<MemberRule> initRules(const Json& init) {
    auto withInit = [&init](void (*f)(Checker&, const Json&, const Json&, const std::string&)) {
        return [f, &init](Checker& c, const Json& v, const std::string& p) { f(c, init, v, p); };
    };
    return {
        {"reward_box_pr",
         [](Checker& c, const Json& v, const std::string& p) {
             auto share = c.decimalText(v, p);
             if (share && (*share < 0.0f || *share > 1.0f)) {
                 c.add(p, quote(v.get<std::string>()) + " is not between 0 and 1");
             }
         }},
        {"reward_gold_weight", decimal()},
        {"reward_dollar_weight", decimal()},
        {"dollarPara", moneyThresholds(decimal())},
        {"gold_weight",
         [](Checker& c, const Json& v, const std::string& p) {
             c.thresholdMap<engine::BigInteger>(
                 v, p, &Checker::parseCoins,
                 [&](const Json& e, const std::string& at) { weightList()(c, e, at); });
         }},
        {"dollar_weight", moneyThresholds(weightList())},
        {"reward_level_limit", integerFrom(1)},
        {"box_level_limit", integer()},
        {"slot_level_limit", integer()},
        {"box_reward_gold", checkBoxRewardGold},
        {"box_reward_dollar", moneyThresholds(checkBoxRewardDollarTable)},
        {"slot_reward_list", moneyThresholds(checkWheel)},
        {"ball_add_count", integer()},
        {"ball_dollar_num", decimal()},
        {"skill_cd_time", integerFrom(1)},
        {"skill_dollar_num", decimal()},
        {"gold_price", coins()},
        {"gold_goods", text()},
        {"dollar_price", decimal()},
        {"dollar_goods", decimal()},
        {"fever_exp", decimal()},
        {"fever_time", decimal()},
        {"scratchReward", withInit(checkScratchReward)},
        {"scratchRewardUnit", checkScratchUnits},
        {"scratchFullLimit", text()},
        {"scratchWeight", withInit(checkScratchWeight)},
        {"fragment_max", checkFragmentMax},
        {"fragment_oneday_limit", integer()},
        {"first_reward", decimal()},
        {"fragment_countlist", moneyThresholds(checkFragmentCounts)},
        {"reward_weight", weights()},
        {"slot_limit", integer()},
        {"scratch_limit", integer()},
        {"dollar_store", moneyThresholds(decimal())},
        {"store_price", coins()},
        {"store_time_n", decimal()},
        {"store_time_m", integer()},
        {"store_limit_time", integer()},
        {"store_dollar_limit", integer()},
        {"store_fragment_limit", integer()},
        {"fly_reward_weight", weights()},
        {"fly_dollar", moneyThresholds([](Checker& c, const Json& v, const std::string& p) {
             c.rangeText(v, p, &Checker::parseDecimal);
         })},
        {"fly_gold", [](Checker& c, const Json& v,
                        const std::string& p) { c.rangeText(v, p, &Checker::parseInt); }},
        {"fly_time_n", decimal()},
        {"fly_time_m", decimal()},
        {"signin_reward_lits", checkSignIn},
    };
}

void checkMembers(Checker& c, const Json& obj, const std::string& base,
                  const std::vector<MemberRule>& rules) {
    for (const auto& rule : rules) {
        if (const auto* value = c.member(obj, base, rule.name)) {
            rule.check(c, *value, memberPath(base, rule.name));
        }
    }
}

/// `init` as the server sends it (JSON text) or as a configuration file writes it (an object).
void checkInitMember(Checker& c, const Json& value, const std::string& path) {
    if (value.is_object()) return checkMembers(c, value, path, initRules(value));
    if (!value.is_string()) {
        c.add(path, "is " + aType(value) + ", not a string or an object");
        return;
    }
    Json doc;
    try {
        doc = Json::parse(value.get<std::string>());
    } catch (const Json::parse_error& e) {
        c.add(path, "is not a JSON document: " + parseMessage(e));
        return;
    }
    if (!doc.is_object()) {
        c.add(path, "holds " + aType(doc) + ", not an object");
        return;
    }
    checkMembers(c, doc, path, initRules(doc));
}

/// The ad-and-switch record's members, in document order.
std::vector<MemberRule> serverDataRules() {
    return {
        {"ga_event_count", integer()},   {"ga_event_hour", integer()},
        {"init", checkInitMember},       {"inter_count", integer()},
        {"inter_freq", decimal()},       {"apple_pie", text()},
        {"ad_limit_hour", text()},       {"ad_limit_interval", text()},
        {"inter_delay", decimal()},      {"ad_limit", text()},
        {"ad_fail_interval", decimal()}, {"baoxiang_show", integer()},
        {"inter_b2f_count", integer()},  {"inter_b2f_freq", decimal()},
        {"nitro_placement_id", text()},  {"nt_switch", text()},
    };
}

}  // namespace

std::vector<ConfigProblem> ConfigChecker::Check(const nlohmann::ordered_json& serverData) {
    std::vector<ConfigProblem> problems;
    try {
        Checker c(problems);
        if (!serverData.is_object()) {
            c.add("", "the document is " + aType(serverData) + ", not an object");
        } else {
            checkMembers(c, serverData, "", serverDataRules());
        }
    } catch (const std::exception& e) {
        // Our own fault, not the document's: report it rather than let it escape.
        spdlog::error("config: checking stopped: {}", e.what());
        problems.push_back({"", std::string("checking stopped: ") + e.what()});
    }
    return problems;
}
