#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace engine {
class Random;
}

/// One dealt scratch card: the match count and, per grid cell 0 ... 8, its symbol id
/// (1 ... 114) and whether it holds the winning symbol.
struct ScratchCardDeal {
    int match_type = 0;
    std::array<int, 9> symbols{};
    std::array<bool, 9> winning{};
};

/// The deal of a scratch card from the economy record: which weight table the money balance
/// selects, the weighted match count, and the placement of symbols on the grid. All draws come
/// from the caller's random source (the scene's seeded one), so cards vary and runs repeat.
class ScratchDeal {
  public:
    using Json = nlohmann::ordered_json;

    static constexpr int kCells = 9;
    static constexpr int kSymbols = 114;

    /// The weight table for a balance of `money` dollars: of the keys of `scratchWeight`, in
    /// document order, the last one whose value is strictly above `money`; null when none is
    /// (or the map is not an object). Keys that do not parse are logged and skipped.
    static const Json* ChooseWeightTable(const Json& scratchWeight, float money);

    /// The weight of each entry of `table` (match count -> weight text), in its order: "dollar"
    /// prizes (by `units`, match count -> unit) are scaled by the money factor `dollarPara`. A
    /// weight below 0 (a "dollar" prize above the last money threshold) or one that does not
    /// parse counts as 0, so it never skews the other entries' chances; a match count without
    /// a unit is not "dollar".
    static std::vector<float> Weights(const Json& table, const Json* units, float dollarPara);

    /// The match count drawn over `table` (see Weights): r uniform in [0, total], the first
    /// entry of positive weight whose running total reaches r. 0 when nothing can be drawn
    /// (no table, or no positive weight).
    static int DrawMatchType(const Json* table, const Json* units, float dollarPara,
                             engine::Random& random);

    /// `n` distinct values of start ... end (both included) in draw order; nullopt when
    /// end < start, n <= 0 or the range holds fewer than n values.
    static std::optional<std::vector<int>> GetNoRepeatRandom(int start, int end, int n,
                                                             engine::Random& random);

    /// A card with `match_type` winning cells (clamped to 0 ... 9) at random places, sharing
    /// one symbol; the other cells each get a symbol of their own, none repeating the winner.
    static ScratchCardDeal DealCells(int match_type, engine::Random& random);
};
