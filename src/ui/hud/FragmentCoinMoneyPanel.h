#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/text/BigInteger.h"
#include "minigames/FragmentItemInfo.h"
#include "ui/framework/BaseUIForms.h"

class MessageData;

/// The notice of a reward already decided (the flying bonus, the daily sign-in): money (code
/// "0"), a prize fragment drawn when the notice opens ("1"), or coins (any other, "2"). Its
/// one button pays and closes. Opened with the form, then the event
/// "OpenFragmentCoinMoneyPanel" carrying the code and the amount text.
class FragmentCoinMoneyPanel : public engine::ComponentT<FragmentCoinMoneyPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "FragmentCoinMoneyPanel";

    /// Pictures of the two currencies (template fields).
    std::string CoinSprite = "UI/jinbi";
    std::string MoneySprite = "UI/lvbi";

    int type = 0;                  ///< the reward code
    std::string dataValue2 = "0";  ///< the amount text
    float MoneyValue = 0.0f;
    engine::BigInteger CoinValue = 0;
    FragmentItemInfo Fragment;  ///< the fragment drawn for this showing

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnDestroy() override;
    void Display() override;
    void Hidding() override;

    void OnGetBtn();

  private:
    void OnOpen(const MessageData* data);

    engine::Ref<engine::GameObject> icon_;
    engine::Ref<engine::GameObject> effect_;
};
