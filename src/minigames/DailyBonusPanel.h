#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class Image;
}

/// The seven-day sign-in pop-up: one reward picture per day, the days already signed marked,
/// and today's reward (money, coins or a prize fragment) handed to the reward notice
/// FragmentCoinMoneyPanel, which credits it. It stores nothing: the day comes from the
/// profile's sign-in counter. Under nt_switch "1" the reward comes after video "24"; otherwise
/// the notice opens at once and the video plays with an empty completion.
class DailyBonusPanel : public engine::ComponentT<DailyBonusPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "DailyBonusPanel";
    /// Seconds between the watched video and the notice.
    static constexpr float kNoticeDelay = 0.2f;

    void Awake() override;
    void Display() override;
    void Hidding() override;

    /// Fills the row's pictures and marks and picks today's entry.
    void ShowInfo();
    /// Hands today's reward to the reward notice and closes.
    void ShowSignReward();

    void OnGetBtn();
    void OnNothankBtn();

    /// Today's entry of signin_reward_lits: SignDayCount - 1.
    int RewardIndex = 0;

  private:
    engine::Ref<engine::GameObject> DayReward;
    std::vector<engine::Ref<engine::Image>> IconImageList;
    bool paying_ = false;  ///< a video's reward is on its way: a second tap pays nothing more
};
