/*
 * Shows one fragment reward as a bubble that bobs up and down, and trades it for a video. Awake
 * builds the bob paused, InitUIBubbleReward deals the reward and the owning panel, and a short
 * random delay then sets the bob going. A press plays the video, and its callback hands the bubble
 * and its reward to the panel, which takes over from there.
 */
#include "minigames/UIBubbleReward.h"

#include "core/GameMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/WinBigPrizesPanel.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/hud/PopupSupport.h"

namespace {
constexpr const char* kBubbleVideo = "20";
constexpr const char* kRestart = "DelayRestartAction";
}  // namespace

void UIBubbleReward::Awake() {
    engine::GameObject* root = gameObject();
    CurrentShowImg = root->GetComponent<engine::Image>();
    if (engine::GameObject* value = root->Find("Value"))
        FragmentValue = value->GetComponent<engine::Text>();
    if (engine::GameObject* button = root->Find("VideoBtn"))
        EventTriggerListener::Get(button)->onClick = [this](engine::GameObject*) {
            OnVideoViewBtn();
        };
    // The bob: from where it stands up by 20 + r and back, for ever; paused until dealt.
    auto* rt = root->GetComponent<engine::RectTransform>();
    if (!rt) return;
    // The resting height is read once here, so the bob returns to the place the bubble had at
    // Awake, and a later move in y is overwritten by the tween.
    const float from = rt->anchoredPosition.y;
    const float to = from + kBobHeight + scene().random().Range(0.0f, kBobExtra);
    engine::Ref<engine::RectTransform> ref(rt);
    // The getter falls back to the resting height and the setter does nothing once the transform
    // is gone.
    BubbleTweener = engine::DOTo<float>(
        root->lifeToken(), [ref, from] { return ref ? ref->anchoredPosition.y : from; },
        [ref](const float& y) {
            if (engine::RectTransform* r = ref.get()) r->anchoredPosition.y = y;
        },
        to, kBobSeconds);
    BubbleTweener->SetEase(engine::Ease::OutQuad);
    BubbleTweener->SetLoops(-1, engine::LoopType::Yoyo);
    BubbleTweener->Pause();
}

void UIBubbleReward::OnEnable() {
    // Panel is empty until the bubble is dealt, so enabling it before that does not start the bob.
    if (Panel) DelayRestartAction();
}

void UIBubbleReward::OnDisable() {
    if (BubbleTweener) BubbleTweener->Pause();
}

void UIBubbleReward::InitUIBubbleReward(const FragmentItemInfo& rewardInfo,
                                        WinBigPrizesPanel* panel) {
    FragmentCount = rewardInfo.count;
    Panel = panel;
    Type = rewardInfo.type;
    RewardInfo = rewardInfo;
    if (engine::Image* img = CurrentShowImg.get())
        img->sprite = std::string("UIPhoneFragment/") + FragmentRewardName(Type) + "_1";
    if (engine::Text* value = FragmentValue.get())
        value->text = "X" + engine::FormatGeneral(FragmentCount);
    // No video for nothing: a record no prize can take is not offered.
    gameObject()->SetActive(!WaitsForARecord());
    // A bubble that was already active may get no OnEnable from the line above, so the bob is
    // started here as well. Under an inactive parent it waits for OnEnable.
    if (gameObject()->activeInHierarchy()) DelayRestartAction();
}

void UIBubbleReward::DelayRestartAction() {
    // Each bubble draws its own delay of up to half a second, so bubbles dealt together do not bob
    // in step.
    Invoke(kRestart, scene().random().Range(0.0f, 0.5f), [this] {
        if (BubbleTweener) BubbleTweener->Play();
    });
}

void UIBubbleReward::OnVideoViewBtn() {
    popup::ButtonSound();
    if (!ServerConfigCalc::IsCanGetFragment()) {
        GameMgr::GetInstance()->ShowTip(kNoTimesTip);
        return;
    }
    popup::ButtonSound();
    WinBigPrizesPanel* board = Panel.get();
    // Tested before the video, so none is played while the panel is busy with a bubble or when
    // there is no panel to receive the reward.
    if (!board || board->BubbleIsPlaying) return;
    engine::Ref<UIBubbleReward> self(this);
    popup::PlayVideo(
        [self] {
            // Bubble and panel are looked up again because either may have gone while the video
            // ran. RewardInfo is also read now, so the reward handed over is the one the bubble
            // holds at this moment.
            UIBubbleReward* bubble = self.get();
            WinBigPrizesPanel* panel = bubble ? bubble->Panel.get() : nullptr;
            if (panel) panel->GoBubbleExplosion(bubble, bubble->RewardInfo);
        },
        kBubbleVideo);
}
