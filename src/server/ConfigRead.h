#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/BigInteger.h"
#include "server/ThresholdMap.h"

/// Readers for the economy record's text values and threshold maps, as the reward
/// calculations use them. Every reader logs a line naming the configuration member when a value
/// is missing or does not parse, and answers "nothing" (null, nullopt) so its caller falls back.
class ConfigRead {
  public:
    using Json = nlohmann::ordered_json;

    /// The map member `value` when it holds a JSON object; null (logged) otherwise.
    static const Json* Map(const std::optional<Json>& value, const char* member);
    /// The same for a threshold map member.
    template <typename Key>
    static const ThresholdMap<Key>* Map(const std::optional<ThresholdMap<Key>>& value,
                                        const char* member) {
        if (!value) return MissingMap(member);
        if (!value->json().is_object()) return WrongMap(value->json(), member);
        return &*value;
    }

    /// The value of the first entry, in document order, whose key read as a float is at least
    /// `money` (dollars); null when no key matches. A key that does not parse is logged and
    /// skipped.
    static const Json* ByMoney(const Json& map, float money, const char* member);
    /// As ByMoney for keys that are coin amounts (big integer text) compared with `coins`.
    static const Json* ByCoins(const Json& map, const engine::BigInteger& coins,
                               const char* member);
    /// As ByMoney and ByCoins over keys parsed once, with the same result.
    static const Json* ByMoney(const MoneyThresholds& map, float money, const char* member) {
        return map.AtLeast(money, member);
    }
    static const Json* ByCoins(const CoinThresholds& map, const engine::BigInteger& coins,
                               const char* member) {
        return map.AtLeast(coins, member);
    }

    /// A JSON string holding a decimal, read as a 32-bit float.
    static std::optional<float> Float(const Json& value, const char* member);
    /// A text member holding a decimal, read as a 32-bit float.
    static std::optional<float> Float(const std::optional<std::string>& value, const char* member);
    /// A text member holding a signed 32-bit integer.
    static std::optional<int> Int(const std::optional<std::string>& value, const char* member);
    /// A JSON string value as text.
    static std::optional<std::string> Text(const Json& value, const char* member);

    /// A JSON list of decimal texts read as weights; an element that does not parse is logged
    /// and weighs 0, so it is never drawn. Not a list: empty.
    static std::vector<float> Weights(const Json& list, const char* member);

    /// The pieces of `text` between the separators (one piece for text without one).
    static std::vector<std::string> Split(std::string_view text, char separator);

  private:
    /// Log that a map member is missing, or not an object; both return null.
    static std::nullptr_t MissingMap(const char* member);
    static std::nullptr_t WrongMap(const Json& value, const char* member);
};
