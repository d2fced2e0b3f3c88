#pragma once

#include <string>
#include <vector>

/// The two stateless helpers every reward uses: the weighted random pick and the short coin
/// text of the counters.
class CalcMgr {
  public:
    /// Draws an index from `weights` with the current scene's random source. Every entry with
    /// a positive weight is drawn with probability weight / (sum of the positive weights),
    /// whatever its decimals; entries of 0 or less (or not finite) are never drawn. -1 for an
    /// empty list, a list without a positive weight, or when there is no scene.
    static int RandomByWeightList(const std::vector<float>& weights);

    /// The short display text of a whole number given as decimal text: unchanged below four
    /// characters, else one truncated decimal and a K, M, B or T suffix ("1234567" -> "1.2M");
    /// "Too Much" from 16 characters on. A text that is not an integer is returned unchanged
    /// (logged).
    static std::string CoinShowConvert(const std::string& text);
};
