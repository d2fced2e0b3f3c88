#pragma once

#include "engine/scene/Object.h"
#include "engine/text/BigInteger.h"
#include "engine/tween/Tween.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class Text;
}

/// The pop-up at the end of a fever run that collected something: shows the fever's coin and
/// money totals and pays them a second time for a rewarded video ("18"); the close button
/// declines. With nt_switch holding "0" the double button pays on the tap and plays the video
/// after; otherwise it pays after the video, and then the close button appears after 3 s, so
/// a player without a video is never stuck. The totals are taken at the tap (money rounded to
/// cents), whatever a later fever does to them.
class FeverSettlementPanel : public engine::ComponentT<FeverSettlementPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "FeverSettlementPanel";

    void Awake() override;
    void Display() override;
    void Hidding() override;

    void OnDoubleBtn();
    void OnCloseBtn();

  private:
    void Pay(const engine::BigInteger& coins, float money);

    engine::Ref<engine::GameObject> doubleBtn_;
    engine::Ref<engine::GameObject> closeBtn_;
    engine::Ref<engine::Text> money_;
    engine::Ref<engine::Text> coin_;
    engine::TweenPtr BtnTween;
};
