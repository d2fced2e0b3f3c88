#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "ui/framework/BaseUIForms.h"

/// The rating prompt, shown once per installation after the first reward box: five star
/// buttons; the tapped star and those before it light up; one to three stars open the
/// feedback mail, four or five the store page; the prompt closes 0.3 s later, and further
/// taps meanwhile do nothing. "Not now" closes it without a rating, so nobody is held on it.
class EvaluatePanel : public engine::ComponentT<EvaluatePanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "EvaluatePanel";
    /// The app's product name, the feedback mail's subject.
    static constexpr const char* kProductName = "Tumble";

    /// The lit-star picture (template field).
    std::string YellowStar = "UI/StarYellow";
    /// A star has been chosen during this showing.
    bool IsClickAppraise = false;

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void Display() override;
    void Hidding() override;

    /// A tap on star `index` (0 for the first ... 4 for the fifth).
    void ActionByBtnClick(int index);
    /// "Not now": closes the prompt without a rating (it is not shown again).
    void OnCloseBtn();
    void openEmail();
    void setStarToGP();
    void openAPPinMarket(const std::string& appid);

  private:
    /// Closes the prompt once it is the top pop-up (0.1 s retries until then).
    void CloseWhenOnTop();
    void Open(const std::string& url);

    engine::Ref<engine::GameObject> StarParent;
};
