#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "minigames/FragmentReward.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The widget of one prize kind's fragment collection: the prize picture (a button that opens
/// ExchangeFragmentPanel), its display name and a bar with the label count/target. The player
/// profile keeps eight of them (one per kind) and changes them only through DataMgr; the big
/// prizes board shows them in its top strip. A bare record (no template children) keeps the
/// counts all the same.
class UIMyPrize : public engine::ComponentT<UIMyPrize> {
  public:
    static constexpr const char* kTypeName = "UIMyPrize";

    /// Finds its children ("RewardIcon", "Des", "Slider/Content", "Slider/Value") and wires
    /// the picture's tap.
    void Awake() override;

    /// Sets the kind and the owned count as stored (no clamp: the target is not known yet),
    /// the picture and the name; redraws the bar.
    void InitUIMyPrize(FragmentReward type, float count);
    /// Sets the number of fragments needed (from the configuration's fragment_max); redraws.
    void SetMaxFragmentCount(int max);
    /// Adds `increment` (may be negative or fractional), clamped to 0 ... CurrentFragmentMax;
    /// redraws.
    void ChangeFragmentCount(float increment);
    /// Redraws the bar and its label.
    void RefreshUIMyPrizeData() { ShowSlider(); }
    /// Bar fill = FillAmount(), label = ValueText().
    void ShowSlider();
    /// The tap on the picture: opens the exchange note for this prize.
    void OnRewardIconBtn();

    /// The bar label: the count, "/" and the target ("3/50", "2.5/50"); a whole count is
    /// written without decimals, any other with one.
    std::string ValueText() const;
    /// The bar fill: count / target, 0 while the target is not positive.
    float FillAmount() const;

    /// The prize kind.
    FragmentReward FragmentType = FragmentReward::RandomType;
    /// Fragments owned; fractional values occur.
    float CurrentFragmentCount = 0.0f;
    /// Fragments needed to complete the prize.
    int CurrentFragmentMax = 0;

  private:
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Text> Des;
    engine::Ref<engine::Image> Content;
    engine::Ref<engine::Text> Value;
};
