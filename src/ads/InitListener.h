#pragma once

#include "engine/ads/AdNetwork.h"

/// The result of the ad network's initialisation (log lines only).
class InitListener final : public engine::AdInitListener {
  public:
    void initSuccess() override;
    void initFail(const std::string& message) override;
};
