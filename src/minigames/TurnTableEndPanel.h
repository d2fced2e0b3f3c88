#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class MessageData;

/// The wheel's result: the prize ("ball", "dollar" in dollars, "gold") with its icon, claimed
/// by the main button (after the video "13" when nt_switch contains "1", else at once with a
/// video after it) or passed by the second button, which shows 3 s after opening when
/// nt_switch contains "1". Balls are paid at once, coins and money when their flight lands.
/// Opened with the form, then "OpenTurnTableEndPanel" carrying the type and the amount text.
class TurnTableEndPanel : public engine::ComponentT<TurnTableEndPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "TurnTableEndPanel";

    std::string BallSprite = "UI/Ball";
    std::string CoinSprite = "UI/jinbi";
    std::string MoneySprite = "UI/lvbi";
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Text> RewardValue;
    engine::Ref<engine::GameObject> DoubleBtn;
    engine::Ref<engine::GameObject> GetBtn;
    std::string CurRewardType;
    std::string CurRewardValue = "0";
    bool AniFinish = false;  ///< the opening animation has ended; the buttons answer
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> SoulExplosionOrange;
    engine::TweenPtr BtnTween;

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnDestroy() override;
    void Display() override;
    void Hidding() override;

    void ShowContent(const std::string& type, const std::string& num);
    /// Pays the prize `rate` times.
    void AddPlayerData(int rate);
    /// The prize is claimed: the pop-up closes and pays.
    void VideoSuccess();
    void OnDoubleBtn();
    void OnGetBtn();

  private:
    void OnOpen(const MessageData* data);

    bool unpaid_ = false;  ///< the prize shown has been neither claimed nor passed
};
