#pragma once

#include "data/ProfileConfig.h"

/// The profile's configuration limits read from the run's economy record
/// (NetInfoMgr.InitData) at each use.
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
