#pragma once

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

/// The skill offer, opened by the HUD's skill button from the second use on: fires the
/// charged skill for skill_dollar_num dollars or for a rewarded video ("11"); no thanks keeps
/// the skill charged.
class ReleaseSkillPanel : public engine::ComponentT<ReleaseSkillPanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "ReleaseSkillPanel";

    float BuyNeedDollar = 0.0f;  ///< the money price, dollars

    void Awake() override;
    void Display() override;
    void Hidding() override;

    void OnBuyBtn();
    void OnVideoBtn();
    void OnNothanksBtn();

  private:
    void ReleaseSkill();
};
