#include "minigames/UIMyPrize.h"

#include <algorithm>

#include "engine/text/NumberFormat.h"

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

std::string UIMyPrize::ValueText() const {
    std::string count = engine::FormatGeneral(CurrentFragmentCount);
    if (count.find('.') != std::string::npos) count = engine::FormatFixed(CurrentFragmentCount, 1);
    return count + "/" + std::to_string(CurrentFragmentMax);
}

float UIMyPrize::FillAmount() const {
    if (CurrentFragmentMax <= 0) return 0.0f;
    return CurrentFragmentCount / static_cast<float>(CurrentFragmentMax);
}
