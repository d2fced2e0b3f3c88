/*
 * Turns configuration members held as JSON or text into maps, numbers, strings and lists,
 * reporting failures through the return value after logging them. A caller typically gets a map
 * from Map, picks an entry with ByMoney or ByCoins, then passes that entry to Float, Text or
 * Weights. The functions keep no state between calls, and the pointers they return refer into the
 * caller's own JSON, so they last only as long as it does.
 */
#include "server/ConfigRead.h"

#include <spdlog/spdlog.h>

#include "engine/text/Parse.h"

const ConfigRead::Json* ConfigRead::Map(const std::optional<Json>& value, const char* member) {
    if (!value) return MissingMap(member);
    if (!value->is_object()) return WrongMap(*value, member);
    return &*value;
}

// Returning nullptr_t lets both Map overloads return this result directly, though their pointer
// types differ.
std::nullptr_t ConfigRead::MissingMap(const char* member) {
    spdlog::error("configuration: {} is missing", member);
    return nullptr;
}

std::nullptr_t ConfigRead::WrongMap(const Json& value, const char* member) {
    spdlog::error("configuration: {} is {}, not an object", member, value.type_name());
    return nullptr;
}

// The scan stops at the first match, not the closest one, so keys must be in ascending order to
// select the nearest threshold. With keys "5", "20", "100" and money 7.5, 5 is too low and the
// value under "20" is returned; money 150 gives null, with nothing logged.
const ConfigRead::Json* ConfigRead::ByMoney(const Json& map, float money, const char* member) {
    if (!map.is_object()) return nullptr;
    for (const auto& [key, value] : map.items()) {
        const std::optional<float> threshold = engine::TryParseFloat(key);
        if (!threshold) {
            spdlog::error("configuration: {} threshold \"{}\" is not a number; skipped", member,
                          key);
            continue;
        }
        if (*threshold >= money) return &value;
    }
    return nullptr;
}

const ConfigRead::Json* ConfigRead::ByCoins(const Json& map, const engine::BigInteger& coins,
                                            const char* member) {
    if (!map.is_object()) return nullptr;
    for (const auto& [key, value] : map.items()) {
        const std::optional<engine::BigInteger> threshold = engine::BigInteger::TryParse(key);
        if (!threshold) {
            spdlog::error("configuration: {} threshold \"{}\" is not an integer; skipped", member,
                          key);
            continue;
        }
        if (*threshold >= coins) return &value;
    }
    return nullptr;
}

std::optional<float> ConfigRead::Float(const Json& value, const char* member) {
    if (value.is_string()) {
        // Only strings are accepted, so a bare JSON number such as 0.5 is refused while "0.5"
        // reads.
        if (auto f = engine::TryParseFloat(value.get_ref<const std::string&>())) return f;
    }
    spdlog::error("configuration: {} value {} is not a decimal text", member, value.dump());
    return std::nullopt;
}

std::optional<float> ConfigRead::Float(const std::optional<std::string>& value,
                                       const char* member) {
    if (!value) {
        spdlog::error("configuration: {} is missing", member);
        return std::nullopt;
    }
    if (auto f = engine::TryParseFloat(*value)) return f;
    spdlog::error("configuration: {} \"{}\" is not a decimal", member, *value);
    return std::nullopt;
}

std::optional<int> ConfigRead::Int(const std::optional<std::string>& value, const char* member) {
    if (!value) {
        spdlog::error("configuration: {} is missing", member);
        return std::nullopt;
    }
    if (auto i = engine::TryParseInt(*value)) return *i;
    spdlog::error("configuration: {} \"{}\" is not an integer", member, *value);
    return std::nullopt;
}

std::optional<std::string> ConfigRead::Text(const Json& value, const char* member) {
    if (value.is_string()) return value.get<std::string>();
    spdlog::error("configuration: {} value {} is not a text", member, value.dump());
    return std::nullopt;
}

std::vector<float> ConfigRead::Weights(const Json& list, const char* member) {
    std::vector<float> weights;
    if (!list.is_array()) {
        spdlog::error("configuration: {} entry {} is not a list", member, list.dump());
        return weights;
    }
    // A failed element still takes its slot, so weights stay aligned with list positions: "1",
    // "x", "3" gives 1, 0, 3.
    for (const Json& element : list) weights.push_back(Float(element, member).value_or(0.0f));
    return weights;
}

std::vector<std::string> ConfigRead::Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // Empty pieces are kept: "a,,b" split at a comma gives "a", "", "b", and empty text gives
        // one empty piece.
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}
