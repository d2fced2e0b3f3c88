/*
 * Turns the economy record's weight maps into a dealt card. ChooseWeightTable picks a table by
 * money, DrawMatchType draws a match count from it using the cleaned numbers of Weights, and
 * DealCells spreads that count over the grid with two draws of GetNoRepeatRandom. Nothing is kept
 * between calls; the only thing that changes is the caller's random source, so the order of draws
 * decides what a seeded run deals.
 */
#include "minigames/ScratchDeal.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/Parse.h"
#include "engine/time/Random.h"

namespace {

/// The unit of the prize for `matchCount`, or empty when it has none.
std::string UnitOf(const nlohmann::ordered_json* units, const std::string& matchCount) {
    if (!units || !units->is_object()) return {};
    const auto it = units->find(matchCount);
    if (it == units->end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// Only text is accepted: a weight stored as a bare JSON number gives nullopt, which Weights logs
// and counts as 0.
std::optional<float> WeightText(const nlohmann::ordered_json& value) {
    if (!value.is_string()) return std::nullopt;
    return engine::TryParseFloat(value.get<std::string>());
}

}  // namespace

const ScratchDeal::Json* ScratchDeal::ChooseWeightTable(const Json& scratchWeight, float money) {
    if (!scratchWeight.is_object()) {
        spdlog::error("ScratchDeal: scratchWeight is not a map");
        return nullptr;
    }
    const Json* chosen = nullptr;
    for (auto it = scratchWeight.begin(); it != scratchWeight.end(); ++it) {
        const std::optional<float> key = engine::TryParseFloat(it.key());
        if (!key) {
            spdlog::error("ScratchDeal: scratchWeight key \"{}\" is not a number", it.key());
            continue;
        }
        // A later match overwrites an earlier one. With keys 100, 50, 10 in that order and money
        // 20, both 100 and 50 pass and the table of 50 is returned; with money 100 none passes and
        // the result is null.
        if (*key > money) chosen = &it.value();
    }
    return chosen;
}

std::vector<float> ScratchDeal::Weights(const Json& table, const Json* units, float dollarPara) {
    std::vector<float> weights;
    if (!table.is_object()) return weights;
    weights.reserve(table.size());
    for (auto it = table.begin(); it != table.end(); ++it) {
        const std::optional<float> value = WeightText(it.value());
        if (!value) {
            spdlog::error("ScratchDeal: scratchWeight weight of match {} is not a number",
                          it.key());
        }
        float w = value.value_or(0.0f);
        if (UnitOf(units, it.key()) == "dollar") w *= dollarPara;
        // An unusable weight is still pushed, as 0, because DrawMatchType pairs weights with table
        // entries by position. An infinite or NaN weight would spoil the total for the whole
        // table.
        weights.push_back(w > 0.0f && std::isfinite(w) ? w : 0.0f);
    }
    return weights;
}

int ScratchDeal::DrawMatchType(const Json* table, const Json* units, float dollarPara,
                               engine::Random& random) {
    if (!table || !table->is_object()) return 0;
    const std::vector<float> weights = Weights(*table, units, dollarPara);
    double total = 0.0;
    for (float w : weights) total += w;
    if (total <= 0.0) return 0;
    const double r = random.Range(0.0f, static_cast<float>(total));
    double running = 0.0;
    int last = 0;
    std::size_t i = 0;
    for (auto it = table->begin(); it != table->end(); ++it, ++i) {
        // Without this skip, r = 0 would land on a leading entry of weight 0. The loop header
        // advances i together with the iterator, so a skipped entry keeps the two in step.
        if (weights[i] <= 0.0f) continue;
        const std::optional<int> count = engine::TryParseInt(it.key());
        if (!count) {
            spdlog::error("ScratchDeal: scratchWeight match count \"{}\" is not a number",
                          it.key());
            continue;
        }
        running += weights[i];
        last = *count;
        // With weights 0, 30, 70, r = 30 stops at the second entry and r = 30.5 at the third.
        if (r <= running) return std::clamp(*count, 0, kCells);
    }
    return std::clamp(last, 0, kCells);  // r rounded up past the running total
}

std::optional<std::vector<int>> ScratchDeal::GetNoRepeatRandom(int start, int end, int n,
                                                               engine::Random& random) {
    if (end < start || n <= 0) return std::nullopt;
    // Computed in long long, since end - start + 1 can overflow int for wide ranges.
    const long long span = static_cast<long long>(end) - start + 1;
    if (span < n) return std::nullopt;
    std::vector<int> pool(static_cast<std::size_t>(span));
    for (long long i = 0; i < span; ++i)
        pool[static_cast<std::size_t>(i)] = start + static_cast<int>(i);
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(n));
    int last = static_cast<int>(span) - 1;
    for (int k = 0; k < n; ++k) {
        const int index = random.Range(0, last + 1);
        out.push_back(pool[static_cast<std::size_t>(index)]);
        // The last live value fills the hole and the live part shrinks by one, so no value can be
        // drawn twice. From 0, 1, 2, 3, drawing index 1 leaves 0, 3, 2.
        pool[static_cast<std::size_t>(index)] = pool[static_cast<std::size_t>(last)];
        --last;
    }
    return out;
}

ScratchCardDeal ScratchDeal::DealCells(int match_type, engine::Random& random) {
    ScratchCardDeal card;
    card.match_type = std::clamp(match_type, 0, kCells);
    const std::vector<int> cells = *GetNoRepeatRandom(0, kCells - 1, kCells, random);
    // One symbol for the winners plus one for each losing cell. For 3 matches that is 7 symbols:
    // cells[0] to cells[2] share symbols[0], and j = 3 to 8 take symbols[1] to symbols[6]. At most
    // 10 of 114 are asked for, so the optional holds a value.
    const std::vector<int> symbols =
        *GetNoRepeatRandom(1, kSymbols, kCells + 1 - card.match_type, random);
    for (int j = 0; j < kCells; ++j) {
        const auto cell = static_cast<std::size_t>(cells[static_cast<std::size_t>(j)]);
        const bool win = j < card.match_type;
        card.winning[cell] = win;
        card.symbols[cell] = symbols[static_cast<std::size_t>(win ? 0 : j - card.match_type + 1)];
    }
    return card;
}
