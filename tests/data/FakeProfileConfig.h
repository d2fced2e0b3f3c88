/*
 * Lets a test set profile limits through public fields that the overriding getters read on every
 * call, so a change counts from the next call on.
 */
#pragma once

#include <map>
#include <optional>

#include "data/ProfileConfig.h"

/// Configuration limits a test sets directly.
class FakeProfileConfig : public ProfileConfig {
  public:
    std::optional<float> feverExp = 10.0f;
    std::optional<int> skillCdTime = 6;
    std::optional<int> scratchLimit = 3;
    std::optional<int> slotLimit = 4;
    std::optional<int> storeDollarLimit = 2;
    std::optional<int> storeFragmentLimit = 5;
    /// Target of every kind unless overridden below.
    int fragmentMax = 20;
    // Holds exceptions to fragmentMax; empty by default, so every kind then gets 20. A kind
    // entered with 5 gets 5 while the rest keep 20. Unlike the other limits, the answer is never
    // nullopt.
    std::map<FragmentReward, int> fragmentMaxOf;

    std::optional<float> FeverExp() const override { return feverExp; }
    std::optional<int> SkillCdTime() const override { return skillCdTime; }
    std::optional<int> ScratchLimit() const override { return scratchLimit; }
    std::optional<int> SlotLimit() const override { return slotLimit; }
    std::optional<int> StoreDollarLimit() const override { return storeDollarLimit; }
    std::optional<int> StoreFragmentLimit() const override { return storeFragmentLimit; }
    std::optional<int> FragmentMax(FragmentReward kind) const override {
        auto it = fragmentMaxOf.find(kind);
        return it == fragmentMaxOf.end() ? fragmentMax : it->second;
    }
};
