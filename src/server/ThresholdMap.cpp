/*
 * Parses a map's keys once at construction, then finds the first entry that reaches a balance.
 * Keys and entries are matched by position alone, so both must keep the same order and length.
 */
#include "server/ThresholdMap.h"

#include <spdlog/spdlog.h>

#include "engine/text/Parse.h"

namespace {

/// A key read as its readers read it: a decimal of dollars, or a whole number of coins.
void parseKey(std::string_view text, std::optional<float>& out) {
    // The type of `out` selects the overload.
    out = engine::TryParseFloat(text);
}
void parseKey(std::string_view text, std::optional<engine::BigInteger>& out) {
    out = engine::BigInteger::TryParse(text);
}

}  // namespace

template <typename Key>
ThresholdMap<Key>::ThresholdMap(Json map) : map_(std::move(map)) {
    if (!map_.is_object()) return;
    keys_.reserve(map_.size());
    // A key that fails to parse still takes an empty slot.
    for (const auto& entry : map_.items()) parseKey(entry.key(), keys_.emplace_back());
}

template <typename Key>
const nlohmann::ordered_json* ThresholdMap<Key>::AtLeast(const Key& value,
                                                         const char* member) const {
    if (!map_.is_object()) return nullptr;
    std::size_t i = 0;
    for (const auto& entry : map_.items()) {
        // The index advances before any skip, keeping later keys aligned.
        const std::optional<Key>& threshold = keys_[i++];
        if (!threshold) {
            spdlog::error("configuration: {} threshold \"{}\" is not a number; skipped", member,
                          entry.key());
            continue;
        }
        // With keys 10, 50, 100, a value of 30 gives the entry of 50, and 150 gives null.
        if (*threshold >= value) return &entry.value();
    }
    return nullptr;
}

template class ThresholdMap<float>;
template class ThresholdMap<engine::BigInteger>;
