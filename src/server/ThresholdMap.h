#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/BigInteger.h"

/// A threshold map of the economy record (keyed by a money or a coin balance, entries in
/// document order) with its keys parsed once, when the map is set, so that a draw compares
/// numbers instead of parsing key texts each time. `Key` is float (dollars) or
/// engine::BigInteger (coins).
template <typename Key>
class ThresholdMap {
  public:
    using Json = nlohmann::ordered_json;

    /// A map is set from its JSON (implicitly, as the record's other members are).
    ThresholdMap(Json map);  // NOLINT(google-explicit-constructor)

    /// The map as it stands in the document.
    const Json& json() const { return map_; }

    /// The value of the first entry, in document order, whose key is at least `value`; null
    /// when none is (or the map is not an object). A key that does not parse is logged with
    /// `member` and skipped.
    const Json* AtLeast(const Key& value, const char* member) const;

  private:
    Json map_;
    std::vector<std::optional<Key>> keys_;  // one per entry of map_, in its order
};

/// The money threshold maps (keys in dollars) and the coin threshold maps.
using MoneyThresholds = ThresholdMap<float>;
using CoinThresholds = ThresholdMap<engine::BigInteger>;

extern template class ThresholdMap<float>;
extern template class ThresholdMap<engine::BigInteger>;
