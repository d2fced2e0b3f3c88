#pragma once

#include "minigames/RedeemRules.h"
#include "ui/framework/BaseUIForms.h"

/// The redeem screen: three gift options with their prices (a gift card for coins, a second
/// one for money, a cash-out from money). An option pressed while the balance is short opens
/// ExchangeMoneyPanel with what is missing; with enough balance it does nothing, since the
/// game has no redemption step of its own.
class RedeemPanel : public engine::ComponentT<RedeemPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "RedeemPanel";

    void Awake() override;
    void Display() override;
    void Hidding() override;

    /// The three price labels.
    void ShowInfo();
    /// An option's button: the shortfall note when the balance is short.
    void OnOption(RedeemOption option);
    void OnCloseBtn();
};
