#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "minigames/FragmentItemInfo.h"
#include "ui/framework/BaseUIForms.h"

class MessageData;

/// The pop-up that announces a won fragment record (prize kind and count) and grants it at
/// its get button. Who opened it decides the video rule (`source`): 0 the big prizes board
/// (no video, event 1011), 1 a random-reward obstacle (SetUIList; the icon flies to the HUD
/// after the grant), 2 the scratch card (SetGuaGuaSource). Under nt_switch "1" sources 1 and 2
/// pay only after video "19" and show the close button after 3 s; otherwise they pay on the
/// tap and play the video afterwards. Openers: show the form, call the source setter, then
/// send "OpenGetFragmentPanel" with the record. A RandomType record grants nothing.
class GetFragmentPanel : public engine::ComponentT<GetFragmentPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "GetFragmentPanel";
    /// Seconds before the close button shows when the reward needs a video.
    static constexpr float kCloseDelay = 3.0f;

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Display() override;
    void Hidding() override;

    /// Opened by a random-reward obstacle: source 1, blocks shooting while shown.
    void SetUIList();
    /// Opened by the scratch card: source 2.
    void SetGuaGuaSource();
    /// Shows a record: the name and count, the fragment picture, the turning light.
    void ShowPanelData();

    void OnGetBtn();
    void OnCloseBtn();

    FragmentItemInfo RewardInfo;
    bool IsPlayAnimation = false;
    int source = 0;
    bool IsFly = false;
    /// The get button's icon when a video goes with the grant (template field).
    std::string GetSprite = "UI/VideoIcon";

  private:
    void OnOpen(const MessageData* data);
    /// Grants RewardInfo (nothing for a RandomType record) and closes.
    void ChangeData();
    void ShowButtonIcon();

    engine::Ref<engine::GameObject> Light3;
    engine::Ref<engine::GameObject> RewardImg;
    engine::Ref<engine::GameObject> GetBtn;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::GameObject> Explosion;
    engine::Ref<engine::GameObject> ButtonIcon;
    engine::TweenPtr BtnTween;
};
