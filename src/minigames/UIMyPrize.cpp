#include "minigames/UIMyPrize.h"

#include <algorithm>

void UIMyPrize::InitUIMyPrize(FragmentReward type, float count) {
    FragmentType = type;
    CurrentFragmentCount = count;
}

void UIMyPrize::SetMaxFragmentCount(int max) {
    CurrentFragmentMax = max;
}

void UIMyPrize::ChangeFragmentCount(float increment) {
    const float upper = static_cast<float>(std::max(CurrentFragmentMax, 0));
    CurrentFragmentCount = std::clamp(CurrentFragmentCount + increment, 0.0f, upper);
}
