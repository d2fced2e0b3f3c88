/*
 * Runs one scratch card at a time as a chain of events. OnEnable deals through ResetGuaGuaKa, the
 * surface's progress reaches OnProgress, and WinAnimation, RewardWindowRoutine and a button
 * handler follow, ending in NextCard, which deals again or falls to NoCard. Three flags guard the
 * chain: candismiss lets a card be revealed once, IsCanClose holds the close button during a
 * reveal, and rewardOpen_ lets a prize be taken once. match_type is set by initCard and read again
 * for the window and the payment, so a payment must be prepared before the next deal.
 */
#include "minigames/ScratchManager_kem.h"

#include <spdlog/spdlog.h>

#include "audio/MusicMgr.h"
#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/GameSeams.h"
#include "core/MessageCenterLogic.h"
#include "core/MessageData.h"
#include "core/RunStats.h"
#include "data/DataMgr.h"
#include "engine/host/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateFields.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/Text.h"
#include "minigames/CardItem_kem.h"
#include "minigames/FragmentReward.h"
#include "minigames/MiniGameTweens.h"
#include "minigames/ScratchPrize.h"
#include "server/NetInfoMgr.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/EventTriggerListener.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/PopupSupport.h"

using CC = ConstantConfiguration;

namespace {

constexpr const char* kScratchPanel = "ScratchPanel";
constexpr const char* kViewVideoPanel = "ViewVideoPanel";
constexpr const char* kGetFragmentPanel = "GetFragmentPanel";
constexpr const char* kDoubleVideo = "15";
/// How far left the used card slides out (canvas units: its own width).
constexpr float kSlideOutX = -500.0f;
constexpr float kNextCardSeconds = 2.0f;

// Null while no NetInfoMgr exists. The callers then deal a card without winners, leave the prize
// table's texts alone and pay nothing.
const Init* Economy() {
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    return net ? &net->InitData : nullptr;
}

/// A payment after `wait` seconds; it runs on the game flow controller, which lives as long
/// as the run, so closing the scratch card does not lose it.
engine::Routine PayLater(float wait, std::function<void()> pay) {
    // Both parameters are taken by value, so they live in the coroutine's own frame and are still
    // valid after the wait, when the caller has long returned.
    co_await engine::WaitForSeconds{wait};
    pay();
}

// A missing object or component is logged once here and yields null; the users of the stored
// reference test it before use, so an incomplete scene loses a feature instead of crashing.
template <class T>
T* Part(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (!c) spdlog::warn("ScratchManager_kem: nothing usable at {}", path);
    return c;
}

engine::GameObject* Child(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    if (!go) spdlog::warn("ScratchManager_kem: no {}", path);
    return go;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void ScratchManager_kem::Deserialize(const nlohmann::json& j) {
    // The current value is handed in as the fallback, so the default of 70 stays when the scene
    // data has no such field.
    dismissLine = engine::fields::Float(j, "dismissLine", dismissLine);
}

void ScratchManager_kem::Awake() {
    // Must come first: OnEnable follows Awake and works on the references found here.
    FindElements();
    auto wire = [this](const char* path, void (ScratchManager_kem::*fn)()) {
        if (engine::GameObject* b = Child(gameObject(), path))
            EventTriggerListener::Get(b)->onClick = [this, fn](engine::GameObject*) {
                (this->*fn)();
            };
    };
    wire("RewardWindow/Content/GetBtn", &ScratchManager_kem::getReward);
    wire("RewardWindow/Content/DoubleBtn", &ScratchManager_kem::getRewardDouble);
    wire("Content/CloseBtn", &ScratchManager_kem::CloseBtnClick);
    // OnDestroy builds the same action from the same object and method to take this registration
    // back; change the two together.
    MessageCenterLogic::GetInstance()->Register(
        CC::ResetBonus, MessageAction(this, &ScratchManager_kem::OnResetBonus));
}

void ScratchManager_kem::FindElements() {
    engine::GameObject* root = gameObject();
    ScratchObj = Child(root, "Content/Card/Mesh");
    surface = Part<engine::ScratchSurface>(root, "Content/Card/Mesh");
    meshImage = Part<engine::Image>(root, "Content/Card/Mesh");
    rewardWindow = Child(root, "RewardWindow");
    moneyText = Part<engine::Text>(root, "RewardWindow/Content/Money");
    goldImage = Child(root, "RewardWindow/Content/Gold");
    dollarImage = Child(root, "RewardWindow/Content/Dollar");
    noTouchImage = Child(root, "Content/NoTouch");
    noTouchImage_black = Child(root, "Content/NoTouchBlack");
    cardCanvasGroup = Part<engine::CanvasGroup>(root, "Content/Card");
    cardTransform = Part<engine::RectTransform>(root, "Content/Card");
    cardCountText = Part<engine::Text>(root, "Content/Count/Value");
    CurText = Part<engine::Text>(root, "Content/Fragment/CurText");
    card_item_list.clear();
    for (int i = 0; i < ScratchDeal::kCells; ++i) {
        const std::string path = "Content/Card/Item" + std::to_string(i);
        // A missing cell is stored as an empty reference rather than left out, so the list has
        // exactly kCells entries and the index remains the grid cell. initCard and WinAnimation
        // index it without a bounds check.
        card_item_list.emplace_back(Part<CardItem_kem>(root, path.c_str()));
    }
    matchRewardList.clear();
    if (engine::GameObject* table = root->Find("Content/Table"))
        for (const auto& child : table->children())
            if (auto* t = child->GetComponent<engine::Text>()) matchRewardList.emplace_back(t);
}

void ScratchManager_kem::OnDestroy() {
    // PeekInstance can give null, as when the bus is already gone at shutdown; then there is
    // nothing to remove.
    if (auto* bus = MessageCenterLogic::PeekInstance())
        bus->Remove(CC::ResetBonus, MessageAction(this, &ScratchManager_kem::OnResetBonus));
}

void ScratchManager_kem::OnEnable() {
    if (engine::Text* t = CurText.get())
        t->text = std::to_string(engine::PlayerPrefs::GetInt(CC::GuaGuaKaShowFragmentPanel));
    ResetGuaGuaKa();
}

void ScratchManager_kem::Start() {
    if (engine::ScratchSurface* s = surface.get())
        s->AddProgressListener([this](float f) { OnProgress(f); });
    // The first display dealt through ResetGuaGuaKa already; a card with no cards left
    // stays away.
    if (DataMgr::GetInstance()->GetGuaGuaCount() > 0) initCard();
}

void ScratchManager_kem::OnDisable() {
    SetActive(ScratchObj, false);
    // The engine ends this object's routines (the win animation, the reward window, a next
    // card still waiting); payments wait on the game flow controller and go on.
}

// ---- dealing ----

void ScratchManager_kem::initCard() {
    // The cover is made whole before the new symbols are set beneath it.
    if (engine::ScratchSurface* s = surface.get()) s->Reset();
    // One reading of the balance serves both the table choice and the dollar factor, so the two
    // cannot disagree.
    const float m = DataMgr::GetInstance()->GetMoneyValue();
    const Init* init = Economy();
    const ScratchDeal::Json* table = nullptr;
    const ScratchDeal::Json* units = nullptr;
    if (init && init->scratchWeight)
        table = ScratchDeal::ChooseWeightTable(*init->scratchWeight, m);
    if (init && init->scratchRewardUnit) units = &*init->scratchRewardUnit;
    engine::Random& random = scene().random();
    // With no economy record or no fitting table this draws 0, and DealCells then makes a card
    // with nine different symbols and no winner.
    match_type =
        ScratchDeal::DrawMatchType(table, units, ServerConfigCalc::GetDollarPara(m), random);
    deal_ = ScratchDeal::DealCells(match_type, random);
    for (int i = 0; i < ScratchDeal::kCells; ++i) {
        CardItem_kem* cell = card_item_list[static_cast<std::size_t>(i)].get();
        const auto k = static_cast<std::size_t>(i);
        if (cell) cell->initCardItem(deal_.symbols[k], deal_.winning[k]);
    }
}

void ScratchManager_kem::ShowCard(bool on) {
    if (cardTransform) cardTransform->gameObject()->SetActive(on);
    SetActive(ScratchObj, on);
}

void ScratchManager_kem::ResetGuaGuaKa() {
    // A display may follow one that was cut off in mid-reveal, when its routines ended before they
    // could release the close button or put the window away. State is therefore rebuilt from
    // scratch.
    IsCanClose = true;
    rewardOpen_ = false;
    SetActive(rewardWindow, false);
    DataMgr* data = DataMgr::GetInstance();
    if (engine::Text* t = cardCountText.get()) t->text = std::to_string(data->GetGuaGuaCount());
    SetActive(ScratchObj, true);
    if (engine::ScratchSurface* s = surface.get()) s->setScratching(true);
    if (const Init* init = Economy(); init && init->scratchReward) {
        const auto labels = ScratchPrize::TableLabels(
            *init->scratchReward, init->scratchRewardUnit ? &*init->scratchRewardUnit : nullptr,
            static_cast<int>(matchRewardList.size()));
        for (std::size_t i = 0; i < matchRewardList.size(); ++i)
            if (engine::Text* t = matchRewardList[i].get())
                t->text = i < labels.size() ? labels[i] : std::string();
    }
    GameMgr::GetInstance()->PostEvent(CC::EventRewardGamePlayed);
    // Checked before the deal: NoCard hides the card again, including the cover switched on above.
    if (data->GetGuaGuaCount() == 0) {
        NoCard();
        return;
    }
    // Undoes what the previous card left behind: the slide to the left, the faded cover and the
    // faded group.
    if (engine::RectTransform* rt = cardTransform.get()) rt->anchoredPosition.x = 0.0f;
    if (engine::Image* cover = meshImage.get()) cover->color = glm::vec4(1.0f);
    if (engine::CanvasGroup* g = cardCanvasGroup.get()) g->alpha = 1.0f;
    initCard();
    candismiss = true;
    SetActive(noTouchImage, true);
    SetActive(noTouchImage_black, false);
    ShowCard(true);
}

// ---- reveal ----

void ScratchManager_kem::OnProgress(float fraction) {
    // The surface goes on reporting while the finger moves. Lowering candismiss at the first
    // report past the line makes later ones stop here, so one card starts one reveal and is
    // counted once in the statistics.
    if (!candismiss || !ScratchPrize::Reveals(fraction, dismissLine)) return;
    candismiss = false;
    // The close button is held from here until the reward window is up or WinAnimation finds no
    // winner.
    IsCanClose = false;
    if (engine::ScratchSurface* s = surface.get()) s->setScratching(false);
    if (RunStats* stats = RunStats::PeekInstance()) ++stats->cards_scratched;
    engine::Image* cover = meshImage.get();
    // Without a cover image there is no fade whose end could start the animation, so it starts
    // directly.
    if (!cover) {
        StartCoroutine("WinAnimation", WinAnimation());
        return;
    }
    // The fade can finish after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    engine::Ref<ScratchManager_kem> self(this);
    minigame::FadeImage(*cover, 0.0f, 1.0f)->OnComplete([self] {
        // A hidden scratch area ends here; its next display deals a new card.
        if (self && self->isActiveAndEnabled())
            self->StartCoroutine("WinAnimation", self->WinAnimation());
    });
}

engine::Routine ScratchManager_kem::WinAnimation() {
    // The last winning cell is found first because only its animation carries the callback that
    // opens the window. With winners at 1, 4 and 7, last is 7, and the cells start 0.1 s apart.
    int last = -1;
    for (int i = ScratchDeal::kCells - 1; i >= 0 && last < 0; --i)
        if (CardItem_kem* c = card_item_list[static_cast<std::size_t>(i)].get(); c && c->isReward)
            last = i;
    for (int i = 0; i < ScratchDeal::kCells; ++i) {
        CardItem_kem* cell = card_item_list[static_cast<std::size_t>(i)].get();
        if (!cell || !cell->isReward) continue;
        std::function<void()> action;
        if (i == last) {
            engine::Ref<ScratchManager_kem> self(this);
            action = [self] {
                if (self && self->isActiveAndEnabled())
                    self->StartCoroutine("RewardWindow", self->RewardWindowRoutine());
            };
        }
        cell->showRewardItemAnimation(std::move(action));
        co_await engine::WaitForSeconds{0.1f};
    }
    if (last < 0) IsCanClose = true;  // nothing won: the card stays revealed, no window
}

engine::Routine ScratchManager_kem::RewardWindowRoutine() {
    co_await engine::WaitForSeconds{0.5f};
    const Init* init = Economy();
    const auto prize =
        init && init->scratchReward
            ? ScratchPrize::PrizeOf(match_type, *init->scratchReward,
                                    init->scratchRewardUnit ? &*init->scratchRewardUnit : nullptr)
            : std::nullopt;
    // The card is not deducted until UseCard, so the display runs one ahead: with 3 cards stored
    // the window already shows 2.
    if (engine::Text* t = cardCountText.get())
        t->text = std::to_string(DataMgr::GetInstance()->GetGuaGuaCount() - 1);
    const bool gold = prize && prize->gold;
    SetActive(goldImage, gold);
    SetActive(dollarImage, !gold);
    // Without a prize the window still opens, with the dollar image and "+0", so the take button
    // can move on to the next card.
    if (engine::Text* t = moneyText.get()) t->text = prize ? prize->label : "+0";
    GameMgr::GetInstance()->PostEvent(CC::EventScratchMatchShown);
    SetActive(rewardWindow, true);
    // Raised only once the window is shown; until then both prize buttons do nothing but make
    // their sound.
    rewardOpen_ = true;
    MusicMgr::GetInstance()->PlayEffect(MusicType::SceneMusic::Reward);
    // CloseBtnClick still refuses while the window is active, so closing really becomes possible
    // when UseCard hides it.
    IsCanClose = true;
    engine::Haptics::Play(engine::HapticPattern::Success);
    CalcShowFragmentPanel();
}

// Counts reward windows in the preferences, so the count outlasts the form. From 0, the first
// window stores 1, the second 2, and the third opens the fragment pop-up and stores 0.
void ScratchManager_kem::CalcShowFragmentPanel() {
    int c = engine::PlayerPrefs::GetInt(CC::GuaGuaKaShowFragmentPanel);
    if (c >= 2) {
        const FragmentItemInfo info = ServerConfigCalc::getFragmentItemInfo();
        if (info.type == FragmentReward::RandomType) {
            // No prize can take fragments now: keep the counter, offer it at the next window.
            spdlog::info("ScratchManager_kem: no prize takes fragments; the fragment pop-up waits");
            c = 2;
        } else {
            c = 0;
            GameMgr::GetInstance()->ShowForm(kGetFragmentPanel);
            GameSeams::Get().fragmentPanel->SetGuaGuaSource();
            // The message data lives on this stack frame, so a receiver must copy what it needs
            // before Send returns.
            const MessageData data(info);
            MessageCenterLogic::GetInstance()->Send(CC::OpenGetFragmentPanel, &data);
        }
    } else {
        c = c + 1;
    }
    if (engine::Text* t = CurText.get()) t->text = std::to_string(c);
    engine::PlayerPrefs::SetInt(CC::GuaGuaKaShowFragmentPanel, c);
}

// ---- the prize ----

void ScratchManager_kem::getMatchMissionReward() {
    const Init* init = Economy();
    if (!init || !init->scratchReward) {
        spdlog::warn("ScratchManager_kem: no prize table; nothing paid");
        return;
    }
    const auto prize =
        ScratchPrize::PrizeOf(match_type, *init->scratchReward,
                              init->scratchRewardUnit ? &*init->scratchRewardUnit : nullptr);
    if (!prize) return;  // logged
    // Each call draws its own wait, so the two payments of a doubled prize usually start at
    // different moments.
    const float wait = scene().random().Range(0.0f, 0.5f);
    engine::Ref<engine::GameObject> from = rewardWindow;
    std::function<void()> pay;
    if (prize->gold) {
        const engine::BigInteger coins(prize->coins);
        // The lambdas hold copies, since they run after this function has returned and perhaps
        // after the next card has replaced match_type.
        pay = [from, coins] { popup::FlyCoins(from.get(), coins, kPayer); };
    } else {
        // PrizeOf keeps dollars as whole cents; 29 cents become 0.29 here.
        const float money = static_cast<float>(prize->cents) / 100.0f;
        pay = [from, money] { popup::FlyMoney(from.get(), money, kPayer); };
    }
    GameMgr::GetInstance()->StartCoroutine(PayLater(wait, std::move(pay)));
}

// The flag drops before anything else happens, so a second tap or a late video callback finds the
// prize taken. match_type is untouched, which lets getMatchMissionReward run after this.
void ScratchManager_kem::UseCard() {
    rewardOpen_ = false;
    SetActive(rewardWindow, false);
    DataMgr::GetInstance()->SetGuaGuaCount(-1);
}

void ScratchManager_kem::getReward() {
    popup::ButtonSound();
    if (!rewardOpen_) return;  // already taken
    UseCard();
    getMatchMissionReward();
    // The payment above has already read match_type, so the deal that follows this delay cannot
    // change what is paid.
    NextCard(kNextCardSeconds);
    popup::Decline();
}

void ScratchManager_kem::getRewardDouble() {
    popup::ButtonSound();
    if (!rewardOpen_) return;
    // The callback runs whenever the video ends, possibly after this object is gone, hence the
    // Ref.
    engine::Ref<ScratchManager_kem> self(this);
    popup::PlayVideo(
        [self] {
            // The window may have been answered meanwhile; a card pays once.
            if (!self || !self->rewardOpen_) return;
            self->UseCard();
            // Called twice rather than with a doubled amount, so the doubling works alike for
            // coins and dollars.
            self->getMatchMissionReward();
            self->getMatchMissionReward();
            self->NextCard(kNextCardSeconds);
        },
        kDoubleVideo);
}

void ScratchManager_kem::CloseBtnClick() {
    popup::ButtonSound();
    const bool windowUp = rewardWindow && rewardWindow->activeSelf();
    // Two conditions are needed: IsCanClose covers the reveal, and windowUp covers the time after
    // it, when a prize still waits for an answer.
    if (windowUp || !IsCanClose) return;
    UIManger::GetInstance()->CloseOrReturnUIForms(kScratchPanel);
}

void ScratchManager_kem::addCard() {
    engine::PlayerPrefs::SetInt(CC::card_limit, engine::PlayerPrefs::GetInt(CC::card_limit) + 1);
}

// ---- the next card ----

void ScratchManager_kem::NextCard(float delay) {
    // A routine cannot run on a hidden area. Nothing is lost, as OnEnable deals a card itself.
    if (!isActiveAndEnabled()) return;  // the next display deals
    StartCoroutine("NextCard", NextCardRoutine(delay));
}

engine::Routine ScratchManager_kem::NextCardRoutine(float delay) {
    co_await engine::WaitForSeconds{delay};
    // After NoCard the card is hidden; when OnResetBonus leads here it has to be shown again
    // before it can slide.
    ShowCard(true);
    SetActive(noTouchImage, true);
    SetActive(noTouchImage_black, false);
    engine::RectTransform* rt = cardTransform.get();
    engine::CanvasGroup* group = cardCanvasGroup.get();
    if (rt) minigame::MoveAnchoredX(*rt, kSlideOutX, 0.5f);
    engine::Ref<ScratchManager_kem> self(this);
    // Runs when the old card has faded out, so the jump back to x = 0 and the new symbols are not
    // seen on the outgoing card. The count is read at this point, after UseCard has taken its
    // card.
    auto arrived = [self] {
        if (!self || !self->isActiveAndEnabled()) return;
        ScratchManager_kem& m = *self;
        if (DataMgr::GetInstance()->GetGuaGuaCount() == 0) {
            m.NoCard();
            return;
        }
        if (engine::ScratchSurface* s = m.surface.get()) s->setScratching(true);
        if (engine::RectTransform* card = m.cardTransform.get()) card->anchoredPosition.x = 0.0f;
        if (engine::Image* cover = m.meshImage.get()) cover->color = glm::vec4(1.0f);
        if (engine::CanvasGroup* g = m.cardCanvasGroup.get()) g->alpha = 1.0f;
        m.initCard();
        // Raised after the deal, so following a reveal, progress reported while initCard resets
        // the surface is still ignored.
        m.candismiss = true;
    };
    if (group)
        minigame::FadeGroup(*group, 0.0f, 0.5f)->OnComplete(arrived);
    else
        arrived();
}

void ScratchManager_kem::NoCard() {
    SetActive(noTouchImage, false);
    ShowCard(false);
    SetActive(noTouchImage_black, true);
    StartCoroutine("NoCard", NoCardRoutine());
}

engine::Routine ScratchManager_kem::NoCardRoutine() {
    // NoCard can be reached from within OnEnable; the wait lets that display finish before another
    // form is opened on top.
    co_await engine::WaitForFrame{};
    GameMgr::GetInstance()->ShowForm(kViewVideoPanel);
    const MessageData data(1);
    MessageCenterLogic::GetInstance()->Send(CC::OpenViewVideoPanel, &data);
}

void ScratchManager_kem::OnResetBonus(const MessageData*) {
    // Brings a table emptied by NoCard back to life: the count is refreshed and the next card
    // comes without delay. If the count is still 0, NextCardRoutine ends in NoCard again.
    IsCanClose = true;
    if (engine::Text* t = cardCountText.get())
        t->text = std::to_string(DataMgr::GetInstance()->GetGuaGuaCount());
    NextCard(0.0f);
}
