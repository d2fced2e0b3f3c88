#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "minigames/TurnTableFill.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class MessageData;
class TurnTable;

/// The prize wheel's form: fills the eight sectors from the economy record by the money
/// balance, spends a spin on the go button (or opens the video offer when none is left),
/// draws the winning sector, spins the dial and, a second after it stops, opens the result
/// "TurnTableEndPanel". Blocks shooting while shown; cannot be closed during a spin.
class TurnTablePanel : public engine::ComponentT<TurnTablePanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "TurnTablePanel";

    engine::Ref<TurnTable> LuckyTurnTable;
    engine::Ref<engine::GameObject> ViewVideoBtn;
    engine::Ref<engine::GameObject> NothanksBtn;
    std::vector<engine::Ref<engine::Text>> TurnTableValueList;
    std::vector<engine::Ref<engine::Image>> TurnTableIconList;
    std::string CoinSprite = "UI/jinbi";
    std::string MoneySprite = "UI/lvbi";
    std::string BallSprite = "UI/Ball";
    /// A spin was asked for and its result pop-up is not open yet.
    bool IsClickGo = false;
    engine::Ref<engine::Text> TurnTableText;

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnDestroy() override;
    void Display() override;
    void Hidding() override;

    /// Fills the wheel for the money balance now.
    void ShowTurnTable();
    /// Spends a spin and spins; a wheel with nothing to draw is refused first.
    void ViewVideoSuccess();
    void OnViewVideoBtn();
    void OnNothanksBtn();

    /// What the wheel holds now (DicList, TurnTableWeightList, the sectors).
    const TurnTableFill::Wheel& wheel() const { return wheel_; }
    /// The dial has stopped and its result pop-up is still to open.
    bool ResultPending() const { return resultPending_; }

  private:
    void OnStop(int res);
    engine::Routine OpenTurnTableEnd(int res);
    void OnAutoAfterViewVideo(const MessageData*);
    void ShowCount();

    TurnTableFill::Wheel wheel_;
    bool resultPending_ = false;
};
