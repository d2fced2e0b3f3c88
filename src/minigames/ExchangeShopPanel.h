#pragma once

#include "minigames/ExchangeShopOrder.h"
#include "ui/framework/BaseUIForms.h"

class MessageData;

/// The exchange shop, open while the HUD's shop window runs: coins for money or for a prize
/// fragment, each exchange at store_price with a lifetime limit. A purchase is decided and
/// paid at its button (ExchangeShopOrder) and credited by the result pop-up
/// ExchangeShopEndPanel. When the window ends the HUD calls WindowEnded: the buttons refuse
/// from then on (the HUD closes the form once it is the top pop-up, never the result pop-up
/// above it).
class ExchangeShopPanel : public engine::ComponentT<ExchangeShopPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "ExchangeShopPanel";

    void Awake() override;
    void OnDestroy() override;
    void Display() override;
    void Hidding() override;

    /// The price labels and the "N times remaining" labels.
    void RefreshContentInfo();
    /// The shop window has ended: purchases are refused.
    void WindowEnded();

    void OnMoneyExchangeBtn();
    void OnFragmentExchangeBtn();
    void OnNoThankBtn();

    /// The purchase rules and the purchase waiting for its credit.
    ExchangeShopOrder Order;

  private:
    void Buy(ShopExchange kind);
    void OnCountChanged(const MessageData*);
    void SetPriceLabels();
};
