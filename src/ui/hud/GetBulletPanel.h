#pragma once

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

/// The bullet offer, opened when the player fires with no bullets left: ball_add_count
/// bullets for ball_dollar_num dollars or for a rewarded video ("10"), or no thanks.
class GetBulletPanel : public engine::ComponentT<GetBulletPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "GetBulletPanel";

    int AddBulletCount = 0;     ///< bullets the offer gives
    float BuyUseDollar = 0.0f;  ///< its money price, dollars

    void Awake() override;
    void Display() override;
    void Hidding() override;

    void OnBuyBtn();
    void OnVideoBtn();
    void OnNoThankBtn();
};
