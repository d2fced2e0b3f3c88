#pragma once

#include <functional>
#include <string>

/// What the HUD asks of the ad manager: play the rewarded video of an offer (its two-digit
/// ad index, "23" for the flying bonus) and run `success` once it was watched to the end.
class RewardVideo {
  public:
    virtual ~RewardVideo() = default;
    virtual void playRewardVideo(std::function<void()> success, const std::string& adIndex) = 0;
};
