#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// The prize kinds of the wheel's sectors.
enum class TurnTablePrize { None, Gold, Dollar, Ball };

/// What one sector of the wheel shows.
struct TurnTableSector {
    TurnTablePrize icon = TurnTablePrize::None;  ///< None: blank sector
    std::string label;                           ///< the amount as shown on the wheel
};

/// Filling the prize wheel from the economy record's slot_reward_list (money threshold -> list
/// of {type, num, weight}, entry i on sector i) and the result of a spin.
class TurnTableFill {
  public:
    using Json = nlohmann::ordered_json;
    using Entry = std::map<std::string, std::string>;

    static constexpr int kSectors = 8;

    /// The wheel for a balance of `money`: the entries of the first threshold (document order)
    /// not below `money`. When none is, `entries` keeps what it held. Then the sectors and the
    /// draw weights are rebuilt from `entries`: "gold" and "ball" show "num" as written,
    /// "dollar" shows "num" (hundredths) in the default number format with its weight times
    /// `dollarPara`; an entry of another type shows nothing and weighs 0, so every weight stays
    /// on its own sector; sectors beyond the entries are blank. Weights below 0 stay negative
    /// (never drawn). Entries beyond the sectors are logged and ignored.
    struct Wheel {
        std::vector<Entry> entries;  ///< DicList
        std::vector<float> weights;  ///< one per entry
        std::vector<TurnTableSector> sectors{kSectors, TurnTableSector{}};
    };
    static void Fill(Wheel& wheel, const Json& slot_reward_list, float money, float dollarPara);

    /// True when a spin can draw a sector (some weight above 0).
    static bool Drawable(const std::vector<float>& weights);

    /// The result of sector `index`: its type and the amount to show and pay ("dollar": "num"
    /// / 100 in the default number format). False when `index` is not an entry.
    static bool Result(const Wheel& wheel, int index, std::string& type, std::string& amount);

    /// The total angle of a spin to sector `rotNum`, degrees, sign included: cycles full turns
    /// plus 360 / equalCount x rotNum, in the direction rotateDir (1 or -1).
    static float SpinAngle(int rotNum, int cycles = 10, int equalCount = kSectors,
                           int rotateDir = 1);
};
