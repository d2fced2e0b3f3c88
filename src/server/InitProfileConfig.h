#pragma once

#include "data/ProfileConfig.h"

/// The profile's limits read from the downloaded economy record (NetInfoMgr's InitData), at
/// each use, so the profile always follows the configuration of this run.
class InitProfileConfig : public ProfileConfig {
  public:
    std::optional<float> FeverExp() const override;
    std::optional<int> SkillCdTime() const override;
    std::optional<int> ScratchLimit() const override;
    std::optional<int> SlotLimit() const override;
    std::optional<int> StoreDollarLimit() const override;
    std::optional<int> StoreFragmentLimit() const override;
    std::optional<int> FragmentMax(FragmentReward kind) const override;
};
