#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "ui/framework/BaseUIForms.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class FrameAnimator;
class MessageData;
class RewardVideo;
class UIEffectPanel;

/// The heads-up display of play: bullets, the experience bar, the skill button, the side
/// buttons with their counts, the store window's countdown and the flying bird. Besides its
/// counters it runs the fever countdown, chooses the next level at every level end, refills
/// a bullet every 121 s of play below 50, opens and closes the exchange store on its clock and
/// sends the flying bird. The coin and money counters live on the effects overlay, which it
/// takes over on creation. Shown once when play starts, never closed.
class GamePanel : public engine::ComponentT<GamePanel, BaseUIForms> {
  public:
    static constexpr const char* kTypeName = "GamePanel";
    /// Seconds of the bird's flight across the screen.
    static constexpr float kBirdFlightSeconds = 40.0f;
    /// The refill countdown restarts here: a bullet every 121 s.
    static constexpr int kRefillInterval = 120;
    /// Seconds between two prize pictures of the prize button.
    static constexpr float kPrizeIconSeconds = 1.5f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Display() override;

    /// Sends the bird across: `dir` 1 left to right, -1 right to left.
    void RewardBirdFly(int dir);
    /// Where the bird's video goes (not owned); unset, the scene's ad manager, and without
    /// one the reward is paid at once.
    void SetRewardVideo(RewardVideo* video) { video_ = video; }

    // ---- Button handlers (each plays the button sound first) ----
    void OnSkillBtn();
    void OnRedeemBtn();
    void OnTurnTableBtn();
    void OnPhoneFragmentBtn();
    void OnBonusBtn();
    void OnSpecialStoreBtn();
    void OnWebBoxBtn();
    void OnNiaoBtn();

    // ---- State ----
    float FeverExp = 0.0f;
    float FeverTimer = 0.0f;
    float Timer = 0.0f;
    bool IsGoFever = false;
    int PassLevelCount = 1;
    float AutoFillBulletTimer = 0.0f;
    int AutoFillBulletInterval = kRefillInterval;
    glm::vec4 OrgColor{1.0f, 1.0f, 1.0f, 1.0f};  ///< the bar's colour as its template draws it
    glm::vec4 RedColor{1.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 YellowColor{1.0f, 1.0f, 0.0f, 1.0f};
    bool ExchangeStoreState = false;
    float OpenExchangeStoreTimer = 0.0f;
    float CloseExchangeStoreTimer = 0.0f;
    float Alltimer = 0.0f;
    engine::Ref<BaseUIForms> CurrentExchangeShopPanel;  ///< the shop form the store button opened
    float AppearFlyBirdTime = 0.0f;
    bool IsAppearFlyBird = false;
    engine::TweenPtr FlyBirdTweener;
    engine::TweenPtr WebBoxTweener;

    // ---- Elements read by other forms ----
    engine::Ref<engine::GameObject> CoinIcon;
    engine::Ref<engine::GameObject> MoneyIcon;
    engine::Ref<engine::GameObject> TurnTableBtn;
    engine::Ref<engine::GameObject> BonusBtn;
    engine::Ref<engine::GameObject> PhoneFragmentBtn;
    engine::Ref<engine::Text> SpecialValue;

    // ---- Run counters for the report ----
    int BulletsRefilled = 0;
    int BirdsSeen = 0;
    int BirdsPaid = 0;
    int StoreWindowsOpened = 0;

    /// The bird's button while a bird flies and has not been tapped (the autoplayer taps it).
    engine::GameObject* BirdButton() const;
    /// Whether the refill countdown is shown.
    bool IsRefillShown() const;

  private:
    // Listeners
    void OnGameOver(const MessageData*);
    void OnCoinValueChange(const MessageData*);
    void OnMoneyValueChange(const MessageData*);
    void OnBulletCountChange(const MessageData*);
    void OnRewerdBulletCountChange(const MessageData*);
    void OnExpValueChange(const MessageData*);
    void OnStartFeverMode(const MessageData*);
    void OnAutoBulletValueShow(const MessageData* d);
    void OnSkillCountChange(const MessageData*);
    void OnGuaGuaCountChange(const MessageData*);
    void OnTurnTableCountChange(const MessageData*);
    void RegisterListeners(bool add);

    // Per-frame steps
    void BulletRefillStep(float dt);
    void FeverStep(float dt);
    void StoreWindowStep();
    /// The shop window ended: closes the shop form if it shows, at once when it is the top
    /// pop-up, else as soon as the pop-ups above it have gone.
    void CloseEndedShop();
    void BirdStep();
    void EndFever();

    // Displays
    void ShowCoins();
    void ShowMoney();
    void ShowBullets();
    void ShowExp();
    void ShowTurnTableCount();
    void ShowGuaGuaCount();
    void ShowSkill();
    void SetBarColor(const glm::vec4& c);
    void ShowRefill(bool shown);
    void ShowStoreButton(bool shown);
    void StartWebBox();
    void BirdFeverStart();
    void BirdFeverEnd();
    void StopBird(bool park);
    engine::Routine PrizeIconRoutine();
    engine::Routine BirdRewardRoutine();
    void PayBirdReward();
    /// Buttons that wait while fever or a reward level runs.
    bool SideButtonsOpen() const;
    float BirdParkX() const;

    engine::Ref<UIEffectPanel> effects_;
    engine::Ref<engine::Text> coinValue_;
    engine::Ref<engine::Text> moneyValue_;
    engine::Ref<engine::Text> bullets_;
    engine::Ref<engine::Image> expBar_;
    engine::Ref<engine::Text> feverText_;
    engine::Ref<engine::GameObject> sliderEffect_;
    engine::Ref<engine::GameObject> skillBtn_;
    engine::Ref<engine::Text> skillCount_;
    engine::Ref<engine::Image> skillFill_;
    engine::Ref<engine::GameObject> refill_;
    engine::Ref<engine::Text> refillText_;
    engine::Ref<engine::Text> turnTableCount_;
    engine::Ref<engine::Image> fragmentIcon_;
    engine::Ref<engine::Text> bonusCount_;
    engine::Ref<engine::GameObject> webBoxBtn_;
    engine::Ref<engine::GameObject> storeBtn_;
    engine::Ref<engine::GameObject> birdElement_;
    engine::Ref<engine::GameObject> birdButton_;
    engine::Ref<engine::GameObject> birdFigure_;
    engine::Ref<FrameAnimator> birdAnimation_;
    RewardVideo* video_ = nullptr;
    bool displayed_ = false;
    bool birdTapped_ = false;          ///< the bird of this flight was tapped (paid once)
    bool closeShopWhenOnTop_ = false;  ///< the window ended under another pop-up
};
