#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class MessageData;

/// Announces a spin (typeNum 0) or a scratch card (1) won from a random-reward obstacle (the
/// item is already credited): "Go" opens the matching mini-game 0.3 s later, "close" shrinks
/// the pop-up away and sends the item's icon flying to its HUD button. Opened with the form,
/// then "OpenRandRewardObPanel" carrying the kind. Blocks shooting while shown.
class GetRandRewardObPanel : public engine::ComponentT<GetRandRewardObPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "GetRandRewardObPanel";

    std::string BonusSprite = "UI/Scratch";
    std::string SpinSpirte = "UI/TurnTable";
    std::string BonusTittle = "UI/TitleScratch";
    std::string SpinTittle = "UI/TitleSpin";
    engine::Ref<engine::Image> TittleIcon;
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::GameObject> GoBtn;
    engine::Ref<engine::GameObject> CloseBtn;
    int typeNum = 0;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> MaskTrans;

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnDestroy() override;
    void Display() override;
    void Hidding() override;

    void ShowContent();
    void OnGoBtn();
    /// The close button: the pop-up shrinks away (0.5 s), then the icon flies.
    void CloseAni();

  private:
    void OnOpen(const MessageData* data);
    bool closing_ = false;
};
