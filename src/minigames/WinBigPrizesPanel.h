#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "minigames/FragmentItemInfo.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class RectTransform;
}
class FrameAnimator;
class UIBubbleReward;

/// The big prizes board: a scrolling strip of the profile's eight prize widgets (moved here
/// from the profile on the first display) and floating bubbles that each carry a fragment
/// record. A bubble's video bursts it in a frame animation and then opens the fragment pop-up
/// for its record. While a burst runs other bubbles and the back button are ignored; every
/// display starts with no burst under way.
class WinBigPrizesPanel : public engine::ComponentT<WinBigPrizesPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "WinBigPrizesPanel";
    /// Frames between two tries to deal a real record to bubbles waiting for one.
    static constexpr int kRedealEveryFrames = 30;

    void Awake() override;
    void Update() override;
    void Display() override;
    void Hidding() override;

    /// The strip: the widgets moved in once, then only their bars refreshed.
    void SetTopScrollContent();
    /// Collects the bubbles (once, in child order).
    void SetUIBubbleRewardList();
    /// Deals every bubble a new record.
    void RefreshUIBubbleRewardList();
    /// A bubble's video was watched: burst it, then open the pop-up for `info`.
    void GoBubbleExplosion(UIBubbleReward* bubble, const FragmentItemInfo& info);
    /// The burst has finished.
    void BubbleExplosionEnd();
    void OnBackBtn();

    /// A burst is under way: other bubbles ignore taps.
    bool BubbleIsPlaying = false;
    FragmentItemInfo BubbleRewardInfo;
    std::vector<engine::Ref<UIBubbleReward>> UIBubbleRewardList;

  private:
    /// Stops a burst without its pop-up (the board is shown afresh).
    void ResetBurst();

    engine::Ref<engine::RectTransform> TopScrollContent;
    engine::Ref<engine::GameObject> BottomContent;
    engine::Ref<engine::GameObject> BubbleExplosion;
    engine::Ref<FrameAnimator> animator_;
    engine::Ref<UIBubbleReward> Bubble;
    int finishListener_ = -1;
};
