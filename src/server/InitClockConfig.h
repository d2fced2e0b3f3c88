#pragma once

#include "data/ClockConfig.h"

/// The clock counters' configuration read from the run's records (NetInfoMgr.InitData and
/// NetServerData) at each use.
class InitClockConfig : public ClockConfig {
  public:
    std::optional<float> StoreTimeN() const override;
    std::optional<float> StoreTimeM() const override;
    std::optional<float> StoreLimitTime() const override;
    std::optional<float> FlyTimeN() const override;
    std::optional<float> FlyTimeM() const override;
    std::optional<int> InterB2fCount() const override;
    std::optional<float> InterB2fFreq() const override;
};
