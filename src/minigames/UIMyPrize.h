#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "minigames/FragmentReward.h"

/// The progress of one prize kind's fragment collection: the kind, the fragments owned and
/// the fragments needed. The player profile keeps eight of them (one per kind) and changes
/// them only through DataMgr. The widget (icon, bar, label) builds on this record.
class UIMyPrize : public engine::ComponentT<UIMyPrize> {
  public:
    static constexpr const char* kTypeName = "UIMyPrize";

    /// Sets the kind and the owned count as stored (no clamp: the target is not known yet).
    void InitUIMyPrize(FragmentReward type, float count);
    /// Sets the number of fragments needed (from the configuration's fragment_max).
    void SetMaxFragmentCount(int max);
    /// Adds `increment` (may be negative or fractional), clamped to 0 ... CurrentFragmentMax.
    void ChangeFragmentCount(float increment);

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
};
