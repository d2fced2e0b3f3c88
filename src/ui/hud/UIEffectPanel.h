#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "core/GameSeams.h"
#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "playfield/ObstacleType.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class FrameAnimator;

/// The full-screen overlay above every form: the coin and money counters with their icons,
/// and the short UI effects (coins and dollars flying from the playfield into their counter,
/// a reward icon flying to a side button, a rising tip, the fever animations and the finger
/// guide). None of the effects changes player data: callers grant in the completion action
/// they pass in, which runs once, after the last icon has arrived. It answers the game flow's
/// and the playfield's effect seams (GameEffects, PlayfieldRewardEffects) and the reward
/// pop-ups' (PopupRewardEffects) once it wakes.
class UIEffectPanel : public engine::ComponentT<UIEffectPanel, BaseUIForms>,
                      public GameEffects,
                      public PlayfieldRewardEffects,
                      public PopupRewardEffects {
  public:
    static constexpr const char* kTypeName = "UIEffectPanel";
    /// Child paths of the elements (the counters are taken over by the HUD).
    static constexpr const char* kCoinIcon = "CoinCounter/CoinIcon";
    static constexpr const char* kCoinValue = "CoinCounter/CoinValue";
    static constexpr const char* kMoneyIcon = "MoneyCounter/MoneyIcon";
    static constexpr const char* kMoneyValue = "MoneyCounter/MoneyValue";
    /// Pictures of the random-reward icon by kind.
    static constexpr const char* kTurnTableSprite = "UI/TurnTable";
    static constexpr const char* kGuaGuaSprite = "UI/Scratch";
    static constexpr const char* kFragmentSprite = "UIPhoneFragment/IPhone_1";

    void Awake() override;

    // ---- The seams: coins fly to the coin counter, money to the money counter ----
    void TipEffect(const std::string& text) override;
    /// From the world origin to the HUD's turntable (0) or scratch (1) button.
    void RandomRewardIconFly(int type) override;
    void SetRewardEffect(ObstacleType type, const glm::vec3& worldPosition, int rate,
                         std::function<void()> onArrival) override;
    void OutScreenSetRewardEffect(ObstacleType type, const glm::vec3& localPosition, int rate,
                                  std::function<void()> onArrival) override;
    /// From the place of a pop-up's element (its pivot on the canvas) to the counter.
    void SetRewardEffectFromUi(ObstacleType type, engine::GameObject* from, int rate,
                               std::function<void()> onArrival) override;
    /// The counter icon coins (CoinObstacle) or money (MoneyObstacle) fly to.
    engine::GameObject* CounterIcon(ObstacleType type) const;

    /// 3 × rate coin (CoinObstacle) or dollar (MoneyObstacle) icons jump at `worldPos`, then
    /// fly into `target`; `Finish` runs once when the last has arrived, with the GetCoin
    /// sound. Any other type, or a rate of 0 or less, does nothing and never calls Finish.
    void SetRewardEffect(ObstacleType type, const glm::vec3& worldPos, engine::GameObject* target,
                         std::function<void()> Finish, int rate);
    /// Three icons rise from below the bottom edge, on the side where the obstacle left
    /// (`localPos.x` above 0: right), into `target`; `finish` runs once after the third.
    void OutScreenSetRewardEffect(ObstacleType type, const glm::vec3& localPos,
                                  engine::GameObject* target, std::function<void()> finish);
    /// The reward icon of `type` (0 turntable, 1 scratch card, else fragment) flies from
    /// `worldPos` into `target`, shrinking; on arrival `finish` runs and the target shakes,
    /// strongly when its stock is at its limit.
    void RandomRewardIconFly(int type, const glm::vec3& worldPos, engine::GameObject* target,
                             std::function<void()> finish);
    void ShowFeverUiEffect();
    void CloseFeverUiEffect();
    void ShowFeverGuide();
    void CloseFeverGuide();

    // ---- Elements (found on creation; the HUD takes the counters over) ----
    engine::Ref<engine::GameObject> CoinIcon;
    engine::Ref<engine::Text> CoinValue;
    engine::Ref<engine::GameObject> MoneyIcon;
    engine::Ref<engine::Text> MoneyValue;
    engine::Ref<engine::Text> TipText;
    std::string OrgFeverUIEffectSprite = "UI/FeverFlame_0";
    std::string OrgFeverUIEffectSprite2 = "UI/FeverRays_0";
    std::string GuaGuaSprite = kGuaGuaSprite;
    std::string TurnTableSprite = kTurnTableSprite;
    std::string FragmentSprite = kFragmentSprite;

    bool IsPlayingTip = false;
    engine::TweenPtr FeverGuideTweener;

    /// Icons launched and not yet back in their pool (for the report and tests).
    int IconsInFlight() const { return inFlight_; }

  private:
    /// A world point on this overlay's canvas (canvas units), and the canvas length of one
    /// world unit there.
    glm::vec2 WorldToCanvas(const glm::vec3& world, float* unit = nullptr) const;
    glm::vec2 CanvasSize() const;
    /// 3 × rate icons jump at `start` (canvas units; `unit`: the canvas length of a world
    /// metre there) and fly into `target`; the body of both SetRewardEffect forms.
    void LaunchRewardIcons(ObstacleType type, glm::vec2 start, float unit,
                           engine::GameObject* target, std::function<void()> Finish, int rate);
    /// The icon pool's name of a coin or money flight; null for any other type.
    static const std::string* IconPool(ObstacleType type);
    engine::GameObject* TakeIcon(const std::string* pool);
    void ReturnIcon(const std::string* pool, engine::GameObject* icon);
    void FlyTo(engine::GameObject* icon, engine::GameObject* target, float duration,
               engine::Ease ease, std::function<void()> arrived);

    engine::Ref<engine::GameObject> feverEffect_;
    engine::Ref<engine::GameObject> feverEffect2_;
    engine::Ref<engine::GameObject> feverGuide_;
    engine::Ref<engine::GameObject> hand_;
    engine::Ref<engine::GameObject> randomRewardIcon_;
    int inFlight_ = 0;
};
