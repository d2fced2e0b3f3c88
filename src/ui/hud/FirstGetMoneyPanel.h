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
    static constexpr float kSparkleTurnSeconds = 4.0f;  ///< one full turn of the sparkle
    static constexpr float kBurstSeconds = 1.2f;        ///< one swell of the burst
    static constexpr float kBurstStartScale = 0.4f;
    static constexpr float kBurstEndScale = 1.5f;

    /// Starts both effects from their beginning (they loop until the gift is taken).
    void PlayEffects();
    void StopEffects();

    float burstAlpha_ = -1.0f;  ///< the burst's alpha in the template, once known
    engine::Ref<engine::Text> value_;
    engine::Ref<engine::GameObject> sparkle_;
    engine::Ref<engine::GameObject> explosion_;
};
