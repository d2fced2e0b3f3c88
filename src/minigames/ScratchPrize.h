#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

/// The scratch card's rules around a dealt card: when the scratched cover reveals it, what its
/// prize is and how the prize table reads. Plain functions of the economy record's maps.
class ScratchPrize {
  public:
    using Json = nlohmann::ordered_json;

    /// The erased share of the cover as a whole percentage: fraction x 100 (in float, as the
    /// surface reports it) rounded to the nearest integer, halves to the even neighbour.
    static int RevealPercent(float fraction);
    /// True when that percentage is at least `dismissLine` (70 by default).
    static bool Reveals(float fraction, float dismissLine = 70.0f);

    /// What a card of `match_type` pays: coins, or money in whole cents.
    struct Prize {
        bool gold = false;  ///< unit "gold"; any other unit (or none) is money
        int coins = 0;      ///< gold: the amount
        int cents = 0;      ///< money: the amount in cents, rounded to the nearest cent
        std::string label;  ///< the reward window's text, "+" and the amount as written
    };
    /// The prize of `match_type` from scratchReward and scratchRewardUnit; nullopt (logged)
    /// when the amount is missing or does not parse.
    static std::optional<Prize> PrizeOf(int match_type, const Json& scratchReward,
                                        const Json* scratchRewardUnit);

    /// The prize table's lines, "Match " key " = " amount unit, in document order (key 3,
    /// amount 100 and unit gold: "Match 3 = 100gold"), at most `count`.
    static std::vector<std::string> TableLabels(const Json& scratchReward,
                                                const Json* scratchRewardUnit, int count);
};
