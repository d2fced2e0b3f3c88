#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"
#include "minigames/ScratchDeal.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScratchSurface;
class Text;
}  // namespace engine
class CardItem_kem;
class MessageData;

/// The scratch card's logic, on the scratch area (the scene object "ScrachPanlTrans" the form
/// "ScratchPanel" takes in): deals a card from the economy record, reveals it once 70 % of
/// the cover is rubbed away, lights the winning cells in grid order, opens the reward window
/// and pays its prize taken or doubled by a video, then slides the next card in (or opens the
/// video offer when no card is left). Buttons: "RewardWindow/Content/GetBtn" (take),
/// "RewardWindow/Content/DoubleBtn" (double) and "Content/CloseBtn".
class ScratchManager_kem : public engine::ComponentT<ScratchManager_kem> {
  public:
    static constexpr const char* kTypeName = "ScratchManager_kem";
    /// Where the payment of a prize is recorded in the run's report.
    static constexpr const char* kPayer = "ScratchManager_kem";

    engine::Ref<engine::GameObject> ScratchObj;   ///< the scratch surface's object (the cover)
    engine::Ref<engine::ScratchSurface> surface;  ///< reports progress; its switch
    engine::Ref<engine::Image> meshImage;         ///< the cover image
    engine::Ref<engine::GameObject> rewardWindow;
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::GameObject> goldImage;
    engine::Ref<engine::GameObject> dollarImage;
    engine::Ref<engine::GameObject> noTouchImage;        ///< shown while a card is on the table
    engine::Ref<engine::GameObject> noTouchImage_black;  ///< shown when no card is left
    float dismissLine = 70.0f;  ///< percentage of erased cover that reveals the card
    bool candismiss = true;     ///< the card on the table is not revealed yet
    engine::Ref<engine::CanvasGroup> cardCanvasGroup;
    engine::Ref<engine::RectTransform> cardTransform;
    std::vector<engine::Ref<CardItem_kem>> card_item_list;  ///< grid order 0 ... 8
    engine::Ref<engine::Text> cardCountText;
    int match_type = 0;
    std::vector<engine::Ref<engine::Text>> matchRewardList;
    bool IsCanClose = true;
    engine::Ref<engine::Text> CurText;  ///< the fragment pop-up counter

    void Deserialize(const nlohmann::json& j) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Deals a new card under a whole cover.
    void initCard();
    /// The reward window's take button: the card is used, the window closes, the prize is
    /// paid once and the next card comes 2 s later.
    void getReward();
    /// The double button: after the video "15" the card is used, the window closes, the prize
    /// is paid twice and the next card comes 2 s later.
    void getRewardDouble();
    /// Closes the form, unless a reveal runs or the reward window is up.
    void CloseBtnClick();
    /// One more to the preference "card_limit".
    void addCard();
    /// Pays the current card's prize once, after a wait of 0 ... 0.5 s that survives the
    /// form closing.
    void getMatchMissionReward();
    /// The surface's erased fraction changed.
    void OnProgress(float fraction);

    /// The card on the table (for tests and the autoplayer).
    const ScratchCardDeal& deal() const { return deal_; }
    /// Whether the reward window is up and its prize not taken yet.
    bool RewardOpen() const { return rewardOpen_; }

  private:
    void FindElements();
    engine::Routine WinAnimation();
    engine::Routine RewardWindowRoutine();
    engine::Routine NextCardRoutine(float delay);
    void NextCard(float delay);
    engine::Routine NoCardRoutine();
    void NoCard();
    void ResetGuaGuaKa();
    void CalcShowFragmentPanel();
    void ShowCard(bool on);
    void UseCard();
    void OnResetBonus(const MessageData*);

    ScratchCardDeal deal_;
    bool rewardOpen_ = false;  ///< the window offers a prize not yet taken or doubled
};
