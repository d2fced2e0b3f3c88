#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "minigames/FragmentItemInfo.h"
#include "ui/framework/BaseUIForms.h"

class MessageData;
class ExchangeShopPanel;

/// The exchange shop's result pop-up: shows what the purchase bought (money, or a fragment
/// record drawn at the shop's button) and credits it at its get button, then plays video "21"
/// (money) or "22" (fragment) whose completion does nothing. A purchase is always credited:
/// should the pop-up go without its button, it credits on hiding.
class ExchangeShopEndPanel : public engine::ComponentT<ExchangeShopEndPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "ExchangeShopEndPanel";

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnDestroy() override;
    void Display() override;
    void Hidding() override;

    /// Shows the shop's waiting purchase; `res` is its kind (<= 0 money, > 0 fragment).
    void ShowReward(int res);
    void OnGetBtn();

    /// The money picture (template field).
    std::string MoneySprite = "UI/lvbi";
    int type = 0;
    float MoneyValue = 0.0f;
    FragmentItemInfo Fragment;

  private:
    void OnOpen(const MessageData* data);
    /// Credits the shop's waiting purchase, once; false when nothing was waiting.
    bool Credit();

    engine::Ref<engine::GameObject> ParticleObj;
    engine::Ref<ExchangeShopPanel> shop_;
};
