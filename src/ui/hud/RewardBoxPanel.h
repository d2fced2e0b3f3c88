#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "playfield/ObstacleType.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The chest pop-up that ends a reward level: draws one reward (coins or money) from the
/// configuration and pays it only through a rewarded video ("12"); the get button leaves
/// without paying. The card scales in for 0.3 s, during which taps only sound. After the first
/// accepted tap of either button the buttons do nothing more until the next showing, so the
/// box cannot be paid or closed twice. Closing it ends the reward level.
class RewardBoxPanel : public engine::ComponentT<RewardBoxPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "RewardBoxPanel";

    /// Pictures of the two reward kinds (template fields).
    std::string CoinSprite = "UI/jinbi";
    std::string MoneySprite = "UI/lvbi";

    ObstacleType RewardType = ObstacleType::CoinObstacle;  ///< MoneyObstacle: money, else coins
    std::string RewardValue = "0";                         ///< the amount as text
    bool AniIsFinish = false;                              ///< the card has scaled in

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void Display() override;
    void Hidding() override;

    void OnDoubleBtn();
    void OnGetBtn();
    /// Whether a tap has already paid or left the box in this showing.
    bool Settled() const { return settled_; }

  private:
    void Pay();
    void StartEnd();

    engine::Ref<engine::GameObject> content_;
    engine::Ref<engine::GameObject> icon_;
    engine::Ref<engine::Text> value_;
    engine::Ref<engine::GameObject> doubleBtn_;
    engine::Ref<engine::GameObject> getBtn_;
    engine::Ref<engine::GameObject> burst_;
    engine::TweenPtr BtnTween;
    bool settled_ = false;
};
