#pragma once

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class Text;
}

/// The one-time welcome gift: shows first_reward (cents) as money and pays it on its button,
/// the only way to close it.
class FirstGetMoneyPanel : public engine::ComponentT<FirstGetMoneyPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "FirstGetMoneyPanel";

    /// The gift in dollars.
    float MoneyValue = 0.0f;

    void Awake() override;
    void Display() override;
    void Hidding() override;
    /// Pays the gift and closes.
    void OnGetBtn();

  private:
    engine::Ref<engine::Text> value_;
    engine::Ref<engine::GameObject> sparkle_;
    engine::Ref<engine::GameObject> explosion_;
};
