#pragma once

#include <string>

#include "ui/framework/BaseUIForms.h"

class MessageData;

/// The redeem screen's shortfall note: how many coins or how much money is still missing for
/// an option (type 0 coins to gold_price, 1 money to dollar_price, 2 money to dollar_goods).
/// It does not block shooting; OK closes it.
class ExchangeMoneyPanel : public engine::ComponentT<ExchangeMoneyPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "ExchangeMoneyPanel";

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnDestroy() override;

    /// The icon and the text for `type`; an unknown type changes nothing.
    void ShowDiffInfo(int type);
    void OnOkBtn();

    /// The two pictures (template fields).
    std::string GoldIcon = "UI/jinbi";
    std::string MoneyIcon = "UI/lvbi";

  private:
    void OnOpen(const MessageData* data);
};
