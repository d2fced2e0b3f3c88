#pragma once

#include <string>

#include "minigames/FragmentReward.h"

/// One won fragment reward: the prize kind, how many fragments (fractions occur) and the coin
/// text that goes with it. A plain value, copied wherever it travels.
struct FragmentItemInfo {
    FragmentReward type = FragmentReward::RandomType;
    float count = 0.0f;
    std::string coin_num;
};
