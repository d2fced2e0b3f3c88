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

    /// Whether a numeric text is short enough to read; reports it when not.
    bool readable(std::string_view t, const std::string& path) {
        if (t.size() <= ConfigChecker::kMaxNumberLength) return true;
        add(path, "a number of " + std::to_string(t.size()) + " characters is longer than " +
                      std::to_string(ConfigChecker::kMaxNumberLength));
        return false;
    }

    // Numeric texts, parsed as their readers parse them. `t` is the text, `path` where it is.
    std::optional<int32_t> parseInt(std::string_view t, const std::string& path) {
        if (!readable(t, path)) return std::nullopt;
        auto v = engine::TryParseInt(t);
        if (!v) add(path, quote(t) + " is not an integer");
        return v;
    }
    std::optional<float> parseDecimal(std::string_view t, const std::string& path) {
        if (!readable(t, path)) return std::nullopt;
        auto v = engine::TryParseFloat(t);
        if (!v) add(path, quote(t) + " is not a decimal");
        return v;
    }
    std::optional<engine::BigInteger> parseCoins(std::string_view t, const std::string& path) {
        if (!readable(t, path)) return std::nullopt;
        auto v = engine::BigInteger::TryParse(t);
        if (!v) add(path, quote(t) + " is not a whole number of coins");
        return v;
    }

    /// Refuses a parsed value below `least` (written `leastText` in the message): counts,
    /// times, limits, prices and amounts are never negative.
    template <typename T>
    void notBelow(const std::optional<T>& v, const Json& value, const std::string& path,
                  const T& least, std::string_view leastText) {
        if (v && *v < least) {
            add(path, quote(value.get<std::string>()) + " is below " + std::string(leastText));
        }
    }
    /// Refuses a parsed value of 0 or less: a divisor, or the size of a bar that must fill.
    template <typename T>
    void positive(const std::optional<T>& v, const Json& value, const std::string& path) {
        if (v && !(T(0) < *v)) add(path, quote(value.get<std::string>()) + " is not above 0");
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
        if (low && *low < 0) {
            add(path, quote(*t) + " has a minimum below 0");
        } else if (low && high && *high < *low) {
            add(path, quote(*t) + " has its minimum above its maximum");
        }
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
            notBelow(coinsText(value, path), value, path, engine::BigInteger(0), "0");
        } else if (type == "ball") {
            notBelow(intText(value, path), value, path, 0, "0");
        } else {
            notBelow(decimalText(value, path), value, path, 0.0f, "0");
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
/// An integer of at least `least`.
MemberCheck integerFrom(int32_t least) {
    return [least](Checker& c, const Json& v, const std::string& p) {
        c.notBelow(c.intText(v, p), v, p, least, std::to_string(least));
    };
}
/// A count, a limit or a time in whole seconds: an integer, never negative.
MemberCheck count() {
    return integerFrom(0);
}
/// A time, a price or an amount: a decimal, never negative.
MemberCheck amount() {
    return [](Checker& c, const Json& v, const std::string& p) {
        c.notBelow(c.decimalText(v, p), v, p, 0.0f, "0");
    };
}
/// A coin price: a whole number of coins, never negative.
MemberCheck coinAmount() {
    return [](Checker& c, const Json& v, const std::string& p) {
        c.notBelow(c.coinsText(v, p), v, p, engine::BigInteger(0), "0");
    };
}
/// A decimal above 0: the size of a bar the game divides by.
MemberCheck positiveDecimal() {
    return [](Checker& c, const Json& v, const std::string& p) {
        c.positive(c.decimalText(v, p), v, p);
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
        if (auto coins = c.parseCoins(amount, at); coins && *coins < 0)
            c.add(at, "amount " + quote(amount) + " is below 0");
        c.decimalText(weight, at);
    }
}

void checkBoxRewardDollarTable(Checker& c, const Json& v, const std::string& p) {
    const auto* map = c.object(v, p);
    if (!map) return;
    for (const auto& [cents, weight] : map->items()) {
        auto at = keyPath(p, cents);
        if (auto amount = c.parseDecimal(cents, at); amount && *amount < 0.0f)
            c.add(at, "amount " + quote(cents) + " is below 0");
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
    const auto units = init.find("scratchRewardUnit");
    const bool haveUnits = units != init.end() && units->is_object();
    for (const auto& [count, amount] : rewards->items()) {
        // A gold prize is read as an integer, any other as a decimal.
        auto unit = haveUnits ? Checker::textOf(*units, count) : std::string();
        auto at = keyPath(p, count);
        if (unit == "gold") {
            c.notBelow(c.intText(amount, at), amount, at, 0, "0");
        } else {
            c.notBelow(c.decimalText(amount, at), amount, at, 0.0f, "0");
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
        auto piece = rest.substr(0, comma);
        if (auto n = c.parseDecimal(piece, p); n && *n < 0.0f)
            c.add(p, "fragment count " + quote(piece) + " is below 0");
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
        {"ball_add_count", count()},
        {"ball_dollar_num", amount()},
        {"skill_cd_time", integerFrom(1)},
        {"skill_dollar_num", amount()},
        {"gold_price", coinAmount()},
        {"gold_goods", text()},
        {"dollar_price", amount()},
        {"dollar_goods", amount()},
        {"fever_exp", positiveDecimal()},
        {"fever_time", amount()},
        {"scratchReward", withInit(checkScratchReward)},
        {"scratchRewardUnit", checkScratchUnits},
        {"scratchFullLimit", text()},
        {"scratchWeight", withInit(checkScratchWeight)},
        {"fragment_max", checkFragmentMax},
        {"fragment_oneday_limit", count()},
        {"first_reward", amount()},
        {"fragment_countlist", moneyThresholds(checkFragmentCounts)},
        {"reward_weight", weights()},
        {"slot_limit", count()},
        {"scratch_limit", count()},
        {"dollar_store", moneyThresholds(amount())},
        {"store_price", coinAmount()},
        {"store_time_n", amount()},
        {"store_time_m", count()},
        {"store_limit_time", count()},
        {"store_dollar_limit", count()},
        {"store_fragment_limit", count()},
        {"fly_reward_weight", weights()},
        {"fly_dollar", moneyThresholds([](Checker& c, const Json& v, const std::string& p) {
             c.rangeText(v, p, &Checker::parseDecimal);
         })},
        {"fly_gold", [](Checker& c, const Json& v,
                        const std::string& p) { c.rangeText(v, p, &Checker::parseInt); }},
        {"fly_time_n", amount()},
        {"fly_time_m", amount()},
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
    std::vector<ConfigProblem> refused;
    Json doc = ConfigChecker::Parse(value.get_ref<const std::string&>(), path, refused);
    if (!refused.empty()) {
        for (auto& problem : refused) c.add(std::move(problem.path), std::move(problem.message));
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
        {"ga_event_count", count()},    {"ga_event_hour", count()},
        {"init", checkInitMember},      {"inter_count", count()},
        {"inter_freq", amount()},       {"apple_pie", text()},
        {"ad_limit_hour", text()},      {"ad_limit_interval", text()},
        {"inter_delay", amount()},      {"ad_limit", text()},
        {"ad_fail_interval", amount()}, {"baoxiang_show", integer()},
        {"inter_b2f_count", count()},   {"inter_b2f_freq", amount()},
        {"nitro_placement_id", text()}, {"nt_switch", text()},
    };
}

}  // namespace

std::vector<ConfigProblem> ConfigChecker::Check(const nlohmann::ordered_json& serverData) {
    std::vector<ConfigProblem> problems;
    try {
        Checker c(problems);
        if (engine::JsonDepth(serverData, kMaxDepth) > kMaxDepth) {
            // Walking (or copying) a tree this deep could exhaust the stack.
            c.add("",
                  "the document is nested deeper than " + std::to_string(kMaxDepth) + " levels");
        } else if (!serverData.is_object()) {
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

nlohmann::ordered_json ConfigChecker::Parse(std::string_view text, const std::string& base,
                                            std::vector<ConfigProblem>& problems) {
    auto parsed = engine::ParseJsonWithin(text, kMaxDepth);
    using Failure = engine::JsonParseResult::Failure;
    switch (parsed.failure) {
        case Failure::None:
            break;
        case Failure::TooDeep:
            problems.push_back({PathOf(parsed.at, base), "is " + parsed.message});
            break;
        case Failure::NumberOutOfRange:
            problems.push_back({PathOf(parsed.at, base), parsed.message});
            break;
        case Failure::Invalid:
            problems.push_back({base, "is not a JSON document: " + parsed.message});
            break;
    }
    return std::move(parsed.value);
}

std::string ConfigChecker::PathOf(const std::vector<engine::JsonStep>& steps,
                                  const std::string& base) {
    std::string path = base;
    bool inRecord = true;  // the object the next step's key belongs to is a record
    for (const auto& step : steps) {
        if (step.isIndex) {
            path = indexPath(path, step.index);
            inRecord = true;  // list entries are records
        } else if (inRecord) {
            path = memberPath(path, step.key);
            inRecord = step.key == "init";
        } else {
            path = keyPath(path, step.key);
            inRecord = false;
        }
    }
    return path;
}
