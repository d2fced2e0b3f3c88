#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "minigames/FragmentItemInfo.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class WinBigPrizesPanel;

/// One floating bubble of the big prizes board: it carries a fragment record, shows the
/// prize's fragment picture and the count, and bobs up and down. A tap plays video "20"
/// (refused with a notice once today's fragments are used up); after it the board bursts the
/// bubble and opens the fragment pop-up for the record. A bubble whose record is RandomType (no
/// prize may take fragments) hides until the board deals it a real record.
class UIBubbleReward : public engine::ComponentT<UIBubbleReward> {
  public:
    static constexpr const char* kTypeName = "UIBubbleReward";
    static constexpr const char* kNoTimesTip = "Today's times have run out！";
    /// Seconds of one bob, and its height in canvas units (plus up to kBobExtra at random).
    static constexpr float kBobSeconds = 1.5f;
    static constexpr float kBobHeight = 20.0f;
    static constexpr float kBobExtra = 5.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Takes a record: its picture and "X" count; shown unless it is RandomType.
    void InitUIBubbleReward(const FragmentItemInfo& rewardInfo, WinBigPrizesPanel* panel);
    /// The tap on the bubble.
    void OnVideoViewBtn();
    /// Whether the bubble waits for a record a prize can take.
    bool WaitsForARecord() const { return RewardInfo.type == FragmentReward::RandomType; }

    FragmentReward Type = FragmentReward::RandomType;
    float FragmentCount = 0.0f;
    FragmentItemInfo RewardInfo;

  private:
    void DelayRestartAction();

    engine::Ref<engine::Image> CurrentShowImg;
    engine::Ref<engine::Text> FragmentValue;
    engine::Ref<WinBigPrizesPanel> Panel;
    engine::TweenPtr BubbleTweener;
};
