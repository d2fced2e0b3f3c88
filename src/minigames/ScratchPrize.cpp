/*
 * Works out when a card counts as revealed and what a match count is worth. PrizeOf looks up
 * amount and unit by match count and yields coins or cents along with the window's label, while
 * TableLabels formats the whole prize map for display.
 */
#include "minigames/ScratchPrize.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

namespace {

std::string TextOf(const nlohmann::ordered_json& value) {
    // A string is taken as it is, because dump would put quotes around it; a number 5 and a text
    // "5" both give 5.
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

}  // namespace

int ScratchPrize::RevealPercent(float fraction) {
    // The product in float: 0.695 reports 69.5 and reveals, as the player would expect.
    const float percent = fraction * 100.0f;
    // Halves go to the even neighbour: 69.5 gives 70, but 68.5 gives 68.
    return engine::RoundHalfToEven(static_cast<double>(percent));
}

bool ScratchPrize::Reveals(float fraction, float dismissLine) {
    // The rounded percentage is compared, so with a line of 70 a fraction of 0.695 reveals and
    // 0.694, rounded to 69, does not.
    return static_cast<float>(RevealPercent(fraction)) >= dismissLine;
}

std::optional<ScratchPrize::Prize> ScratchPrize::PrizeOf(int match_type, const Json& scratchReward,
                                                         const Json* scratchRewardUnit) {
    const std::string key = std::to_string(match_type);
    if (!scratchReward.is_object() || !scratchReward.contains(key)) {
        spdlog::error("ScratchPrize: scratchReward has no amount for match {}", key);
        return std::nullopt;
    }
    const std::string amount = TextOf(scratchReward.at(key));
    Prize prize;
    prize.label = "+" + amount;
    const bool hasUnit = scratchRewardUnit && scratchRewardUnit->is_object() &&
                         scratchRewardUnit->contains(key) && scratchRewardUnit->at(key).is_string();
    // Anything other than the text "gold", including a missing unit, is paid as dollars.
    prize.gold = hasUnit && scratchRewardUnit->at(key).get<std::string>() == "gold";
    if (prize.gold) {
        const std::optional<int> coins = engine::TryParseInt(amount);
        // Coins must parse as an int; otherwise the whole prize is dropped, and its label with it.
        if (!coins) {
            spdlog::error("ScratchPrize: scratchReward of match {} \"{}\" is not whole coins", key,
                          amount);
            return std::nullopt;
        }
        prize.coins = *coins;
        return prize;
    }
    const std::optional<double> dollars = engine::TryParseDouble(amount);
    if (!dollars) {
        spdlog::error("ScratchPrize: scratchReward of match {} \"{}\" is not a number", key,
                      amount);
        return std::nullopt;
    }
    // Rounded, not truncated: 0.29 is 28.999... cents in binary and must pay 29.
    prize.cents = static_cast<int>(std::lround(*dollars * 100.0));
    return prize;
}

std::vector<std::string> ScratchPrize::TableLabels(const Json& scratchReward,
                                                   const Json* scratchRewardUnit, int count) {
    std::vector<std::string> labels;
    if (!scratchReward.is_object()) return labels;
    std::vector<std::string> units;
    if (scratchRewardUnit && scratchRewardUnit->is_object()) {
        // Units are collected by position, not by match count, so both maps must list their
        // entries in the same order for a label to show the right unit.
        for (const auto& v : *scratchRewardUnit) units.push_back(TextOf(v));
    }
    std::size_t i = 0;
    for (auto it = scratchReward.begin(); it != scratchReward.end() && static_cast<int>(i) < count;
         ++it, ++i) {
        const std::string unit = i < units.size() ? units[i] : std::string();
        // Amount and unit are joined without a space: key 3, amount 100 and unit gold give "Match
        // 3 = 100gold". An amount without a unit stands alone.
        labels.push_back("Match " + it.key() + " = " + TextOf(it.value()) + unit);
    }
    return labels;
}
