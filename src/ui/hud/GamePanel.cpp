/*
 * Drives the main play screen: it shows the player's counters, runs the timers for bullet refill,
 * fever, the exchange store and the reward bird, and opens the side features. Awake finds the
 * template parts and subscribes to messages; the first Display fills everything in and sets
 * displayed_, without which Update does nothing. Counter messages act mostly as signals, after
 * which the handlers read the value from DataMgr again. GameMgr's IsStartFever and IsRewardLevel
 * hold back the bird and most side buttons, and fever also stops the refill.
 */
#include "ui/hud/GamePanel.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "ads/ADManager.h"
#include "audio/MusicMgr.h"
#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/MessageCenterLogic.h"
#include "data/DataMgr.h"
#include "engine/host/AndroidHost.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/ExchangeShopPanel.h"
#include "minigames/FragmentReward.h"
#include "playfield/SkillMgr.h"
#include "server/CalcMgr.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "server/PostEventScript.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/HudTexts.h"
#include "ui/hud/RewardVideo.h"
#include "ui/hud/UIEffectPanel.h"
#include "ui/widgets/FrameAnimator.h"

using CC = ConstantConfiguration;

namespace {

// Points into the live NetInfoMgr, so the result is for immediate use and should not be stored.
const Init* Economy() {
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    return net ? &net->InitData : nullptr;
}

// The pointer to member lets one helper serve every text field of Init. No manager gives nullopt,
// like a value that cannot be read, and each caller picks its own fallback.
std::optional<float> InitFloat(std::optional<std::string> Init::*member, const char* name) {
    const Init* init = Economy();
    return init ? ConfigRead::Float(init->*member, name) : std::nullopt;
}

std::optional<int> InitInt(std::optional<std::string> Init::*member, const char* name) {
    const Init* init = Economy();
    return init ? ConfigRead::Int(init->*member, name) : std::nullopt;
}

// Logs a missing object or component and returns null, so Awake carries on with an incomplete
// template. Code that uses the stored handles must therefore check them first.
template <class T>
T* Part(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (!c) spdlog::error("GamePanel: the template has no {} at {}", T::kTypeName, path);
    return c;
}

engine::GameObject* Child(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root->Find(path);
    if (!go) spdlog::error("GamePanel: the template has no {}", path);
    return go;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& s) {
    if (engine::Text* t = label.get()) t->text = s;
}

void ButtonSound() {
    MusicMgr::GetInstance()->PlayEffect(MusicType::UIMusic::UIButton);
}

// Null when no form was shown or when the component shown is not a BaseUIForms.
BaseUIForms* OpenForm(const std::string& name) {
    return dynamic_cast<BaseUIForms*>(GameMgr::GetInstance()->ShowForm(name));
}

}  // namespace

// ---- creation ----

void GamePanel::Awake() {
    CurrentUIType.UIForms_Type = UIFormType::Normal;
    CurrentUIType.UIForm_ShowMode = UIFormShowMode::Normal;
    CurrentUIType.UIForm_LucencyType = UIFormLucenyType::Penetrable;
    engine::GameObject* root = gameObject();
    bullets_ = Part<engine::Text>(root, "BulletCount");
    expBar_ = Part<engine::Image>(root, "ExpSlider/Content");
    // The bar's normal colour is its own picture's, untinted, as the template draws it.
    if (engine::Image* bar = expBar_.get()) OrgColor = bar->color;
    feverText_ = Part<engine::Text>(root, "ExpSlider/SliderText");
    sliderEffect_ = Child(root, "SliderEffect");
    skillBtn_ = Child(root, "SkillBtn");
    skillCount_ = Part<engine::Text>(root, "SkillBtn/SkillBulletCount");
    skillFill_ = Part<engine::Image>(root, "SkillBtn/CdContent");
    refill_ = Child(root, "AutoFillBulletValue");
    refillText_ = Part<engine::Text>(root, "AutoFillBulletValue");
    TurnTableBtn = Child(root, "TurnTable");
    turnTableCount_ = Part<engine::Text>(root, "TurnTable/TurnTableCount");
    PhoneFragmentBtn = Child(root, "PhoneFragmentBtn");
    fragmentIcon_ = Part<engine::Image>(root, "PhoneFragmentBtn/FragmentIcon");
    BonusBtn = Child(root, "BonusBtn");
    bonusCount_ = Part<engine::Text>(root, "BonusBtn/BonusCount");
    webBoxBtn_ = Child(root, "WebBoxBtn");
    storeBtn_ = Child(root, "SpecialStoreBtn");
    SpecialValue = Part<engine::Text>(root, "SpecialStoreBtn/SpecialValue");
    birdElement_ = Child(root, "NiaoImage");
    birdButton_ = Child(root, "NiaoImage/NiaoBtn");
    // The bird's figure is found by name in the whole scene.
    birdFigure_ = scene().Find("Niao");
    if (engine::GameObject* figure = birdFigure_.get())
        if (engine::GameObject* anim = figure->Find("niao"))
            birdAnimation_ = anim->GetComponent<FrameAnimator>();
    if (FrameAnimator* anim = birdAnimation_.get()) anim->Stop();
    if (engine::GameObject* bird = birdElement_.get()) {
        // Places the bird just outside the screen, where it waits for its first flight.
        if (auto* rt = bird->GetComponent<engine::RectTransform>())
            rt->anchoredPosition.x = BirdParkX();
    }

    // The counters of the overlay, which must exist before the HUD.
    if (GameMgr* game = GameMgr::PeekInstance())
        effects_ = dynamic_cast<UIEffectPanel*>(game->CurUIEffectPanel.get());
    // GameMgr's handle may be empty or of another type; the form manager's loaded forms are the
    // second place to look.
    if (!effects_) {
        if (const UIManger* ui = UIManger::PeekInstance())
            effects_ = dynamic_cast<UIEffectPanel*>(ui->GetLoadedForm("UIEffectPanel"));
    }
    // The coin and money labels belong to the overlay. The panel only keeps handles to them, so
    // ShowCoins and ShowMoney write straight into the overlay.
    if (UIEffectPanel* fx = effects_.get()) {
        CoinIcon = fx->CoinIcon;
        MoneyIcon = fx->MoneyIcon;
        coinValue_ = fx->CoinValue;
        moneyValue_ = fx->MoneyValue;
    } else {
        spdlog::error("GamePanel: no effects overlay; the coin and money counters are missing");
    }

    RigisterButtonObjectEvent("SkillBtn", [this](engine::GameObject*) { OnSkillBtn(); });
    RigisterButtonObjectEvent("RedeemBtn", [this](engine::GameObject*) { OnRedeemBtn(); });
    RigisterButtonObjectEvent("TurnTable", [this](engine::GameObject*) { OnTurnTableBtn(); });
    RigisterButtonObjectEvent("PhoneFragmentBtn",
                              [this](engine::GameObject*) { OnPhoneFragmentBtn(); });
    RigisterButtonObjectEvent("BonusBtn", [this](engine::GameObject*) { OnBonusBtn(); });
    RigisterButtonObjectEvent("SpecialStoreBtn",
                              [this](engine::GameObject*) { OnSpecialStoreBtn(); });
    // The web box opens the app's web view, which only the Android app has.
    if (engine::AndroidHost::Current().IsAndroid())
        RigisterButtonObjectEvent("WebBoxBtn", [this](engine::GameObject*) { OnWebBoxBtn(); });
    RegisterListeners(true);
}

void GamePanel::OnDestroy() {
    RegisterListeners(false);
}

void GamePanel::RegisterListeners(bool add) {
    // Removal uses only a bus that still exists, and with none there is nothing to remove from.
    MessageCenterLogic* bus =
        add ? MessageCenterLogic::GetInstance() : MessageCenterLogic::PeekInstance();
    if (!bus) return;
    using Handler = void (GamePanel::*)(const MessageData*);
    // One table serves both registering and removing, which keeps the two in step: a new event
    // needs a single row here.
    const std::pair<const char*, Handler> table[] = {
        {CC::GameOver, &GamePanel::OnGameOver},
        {CC::CoinValueChange, &GamePanel::OnCoinValueChange},
        {CC::MoneyValueChange, &GamePanel::OnMoneyValueChange},
        {CC::BulletCountChange, &GamePanel::OnBulletCountChange},
        {CC::RewerdBulletCountChange, &GamePanel::OnRewerdBulletCountChange},
        {CC::ExpValueChange, &GamePanel::OnExpValueChange},
        {CC::StartFeverMode, &GamePanel::OnStartFeverMode},
        {CC::AutoBulletValueShow, &GamePanel::OnAutoBulletValueShow},
        {CC::LastReleaseSkillThrowBulletCountChange, &GamePanel::OnSkillCountChange},
        {CC::GuaGuaCountChange, &GamePanel::OnGuaGuaCountChange},
        {CC::TurnTableCountChange, &GamePanel::OnTurnTableCountChange},
    };
    for (const auto& [event, handler] : table) {
        if (add)
            bus->Register(event, MessageAction(this, handler));
        else
            bus->Remove(event, MessageAction(this, handler));
    }
}

void GamePanel::Display() {
    BaseUIForms::Display();
    // Must be read before ShowExp, which divides by FeverExp. Without a configured time FeverTimer
    // is 0, and a fever would end on its first step.
    FeverExp = InitFloat(&Init::fever_exp, "fever_exp").value_or(0.0f);
    Timer = FeverTimer = InitFloat(&Init::fever_time, "fever_time").value_or(0.0f);
    if (displayed_) return;  // the rest runs once, when play starts
    // Also opens the gate in Update, so no timer advances before the first Display.
    displayed_ = true;
    DataMgr* data = DataMgr::GetInstance();
    ShowCoins();
    ShowMoney();
    ShowRefill(data->GetBulletCount() != CC::MaxBulletCount);
    ShowBullets();
    ShowExp();
    ShowTurnTableCount();
    ShowGuaGuaCount();
    ShowSkill();
    if (feverText_) feverText_->gameObject()->SetActive(false);
    if (engine::GameObject* fx = sliderEffect_.get()) fx->SetActive(false);

    if (data->IsCanSign && data->SignDayCount < 8) OpenForm("DailyBonusPanel");
    if (engine::PlayerPrefs::GetInt(CC::ShowFirstGetMoneyPanel) == 0) {
        // Set before the form opens, so later starts find 1 and skip the gift whether or not its
        // button was pressed.
        engine::PlayerPrefs::SetInt(CC::ShowFirstGetMoneyPanel, 1);
        OpenForm("FirstGetMoneyPanel");
    }
    StartWebBox();
    StartCoroutine("PrizeIcon", PrizeIconRoutine());
    // StoreWindowStep saves 1 when the store opens and 0 when it closes, so an open store is open
    // again after a restart.
    ExchangeStoreState = engine::PlayerPrefs::GetInt(CC::LastEchangeState) != 0;
    ShowStoreButton(ExchangeStoreState);
}

// ---- displays ----

void GamePanel::ShowCoins() {
    SetText(coinValue_,
            CalcMgr::CoinShowConvert(DataMgr::GetInstance()->GetCoinValue().ToString()));
}

void GamePanel::ShowMoney() {
    SetText(moneyValue_, HudTexts::Money(DataMgr::GetInstance()->GetMoneyValue()));
}

void GamePanel::ShowBullets() {
    SetText(bullets_, HudTexts::Bullets(DataMgr::GetInstance()->GetBulletCount()));
}

void GamePanel::ShowExp() {
    // The fill is the share of the experience needed: 30 of 120 gives 0.25. A missing or zero
    // FeverExp gives an empty bar in place of a division by zero.
    if (engine::Image* bar = expBar_.get())
        bar->setFillAmount(FeverExp > 0.0f ? DataMgr::GetInstance()->GetExpValue() / FeverExp
                                           : 0.0f);
}

void GamePanel::ShowTurnTableCount() {
    // The limit is passed on as an optional, so a missing slot_limit reaches CountOrMax as nullopt
    // and not as a limit of 0.
    SetText(turnTableCount_, HudTexts::CountOrMax(DataMgr::GetInstance()->GetTurnTableCount(),
                                                  InitInt(&Init::slot_limit, "slot_limit")));
}

void GamePanel::ShowGuaGuaCount() {
    SetText(bonusCount_, HudTexts::CountOrMax(DataMgr::GetInstance()->GetGuaGuaCount(),
                                              InitInt(&Init::scratch_limit, "scratch_limit")));
}

void GamePanel::ShowSkill() {
    const int shots = DataMgr::GetInstance()->GetLastReleaseSkillThrowBulletCount();
    const int needed = InitInt(&Init::skill_cd_time, "skill_cd_time").value_or(0);
    // Without a positive requirement there is no charge to show, and the return also protects the
    // division below.
    if (needed <= 0) return;
    if (shots == needed) {
        // This display method also changes game state: a full charge is what permits the skill. It
        // only grants the permission; OnSkillBtn withdraws it on the free first use.
        if (GameMgr* game = GameMgr::PeekInstance()) game->IsCanReleaseSkill = true;
        SetText(skillCount_, HudTexts::SkillCharge(needed, needed));
        if (engine::Image* fill = skillFill_.get()) fill->setFillAmount(1.0f);
        return;
    }
    SetText(skillCount_, HudTexts::SkillCharge(shots, needed));
    // Both counts are integers, so they are cast before dividing: 15 of 60 gives 0.25, where
    // integer division would give 0.
    if (engine::Image* fill = skillFill_.get())
        fill->setFillAmount(static_cast<float>(shots) / static_cast<float>(needed));
}

void GamePanel::SetBarColor(const glm::vec4& c) {
    if (engine::Image* bar = expBar_.get()) bar->color = c;
}

void GamePanel::ShowRefill(bool shown) {
    if (engine::GameObject* go = refill_.get()) go->SetActive(shown);
}

bool GamePanel::IsRefillShown() const {
    const engine::GameObject* go = refill_.get();
    return go && go->activeSelf();
}

void GamePanel::ShowStoreButton(bool shown) {
    if (engine::GameObject* go = storeBtn_.get()) go->SetActive(shown);
}

// ---- listeners ----

void GamePanel::OnGameOver(const MessageData*) {
    if (GameMgr* game = GameMgr::GetInstance()) game->OnGameOverChooseNextLevel(PassLevelCount);
}

void GamePanel::OnCoinValueChange(const MessageData*) {
    ShowCoins();
}

void GamePanel::OnMoneyValueChange(const MessageData*) {
    ShowMoney();
}

void GamePanel::OnBulletCountChange(const MessageData*) {
    GameMgr* game = GameMgr::PeekInstance();
    // During a reward level the label shows the infinite sign, which an ordinary count must not
    // overwrite.
    if (game && game->IsRewardLevel) return;
    ShowBullets();
}

void GamePanel::OnRewerdBulletCountChange(const MessageData*) {
    GameMgr* game = GameMgr::PeekInstance();
    // The counterpart of OnBulletCountChange: it writes only during a reward level, and always the
    // infinite sign, not a number.
    if (game && game->IsRewardLevel) SetText(bullets_, HudTexts::kInfiniteBullets);
}

void GamePanel::OnExpValueChange(const MessageData*) {
    ShowExp();
    SetBarColor(OrgColor);
}

void GamePanel::OnAutoBulletValueShow(const MessageData* d) {
    // This handler relies on the message's own flag; a null message hides the refill label and
    // thereby stops the refill.
    ShowRefill(d && d->valueBool);
}

void GamePanel::OnSkillCountChange(const MessageData*) {
    GameMgr* game = GameMgr::PeekInstance();
    // Leaves the charge display and the release permission untouched for the length of a reward
    // level.
    if (game && game->IsRewardLevel) return;
    ShowSkill();
}

void GamePanel::OnGuaGuaCountChange(const MessageData*) {
    ShowGuaGuaCount();
}

void GamePanel::OnTurnTableCountChange(const MessageData*) {
    ShowTurnTableCount();
}

void GamePanel::OnStartFeverMode(const MessageData*) {
    GameMgr* game = GameMgr::GetInstance();
    // Rewound before the fever flag is set, because FeverStep ends a running fever as soon as it
    // sees 0. The switch to the infinite sign and the hiding of the refill label follow in
    // FeverStep's first pass.
    Timer = FeverTimer;
    game->OnFeverStart();  // IsStartFever, and the fever totals start at 0
    if (UIEffectPanel* fx = effects_.get()) fx->ShowFeverUiEffect();
    if (engine::GameObject* fx = sliderEffect_.get()) fx->SetActive(true);
    if (engine::Text* text = feverText_.get()) {
        text->gameObject()->SetActive(true);
        text->color = RedColor;
    }
    MusicMgr* music = MusicMgr::GetInstance();
    music->PlayBg(MusicType::SceneMusic::None);
    music->PlayBg(MusicType::SceneMusic::Fever);
    if (UIEffectPanel* fx = effects_.get()) fx->ShowFeverGuide();
    BirdFeverStart();
}

// ---- per frame ----

void GamePanel::Update() {
    if (!displayed_) return;
    const float dt = engine::Time::deltaTime();
    BulletRefillStep(dt);
    FeverStep(dt);
    // A shop that could not be closed when its time ran out is tried again each frame until it is
    // on top.
    if (closeShopWhenOnTop_) CloseEndedShop();
    // Gives the store and the bird a tick of about one second; both add 1 per call and rely on
    // this pace. The remainder is dropped, so 0.98 plus a frame of 0.03 starts again from 0, and a
    // long frame still yields one tick.
    Alltimer += dt;
    if (Alltimer < 1.0f) return;
    Alltimer = 0.0f;
    StoreWindowStep();
    BirdStep();
}

void GamePanel::BulletRefillStep(float dt) {
    GameMgr* game = GameMgr::PeekInstance();
    // The visible label doubles as the switch of the refill: hiding it freezes the countdown where
    // it stands, and showing it resumes from there.
    if ((game && game->IsStartFever) || !IsRefillShown()) return;
    AutoFillBulletTimer += dt;
    if (AutoFillBulletTimer < 1.0f) return;
    AutoFillBulletTimer = 0.0f;
    // The count has to pass below 0, so 0 is shown for a full second too. An interval of 3 would
    // show 2, 1, 0 and then 3 again, with the bullet added on that fourth tick.
    if (--AutoFillBulletInterval < 0) {
        AutoFillBulletInterval = kRefillInterval;
        DataMgr* data = DataMgr::GetInstance();
        // Checked again at the moment of paying, so the refill itself never goes over the maximum
        // even if the label is still shown.
        if (data->GetBulletCount() < CC::MaxBulletCount) {
            data->AlterUserBulletCount(1);
            ++BulletsRefilled;
        }
    }
    SetText(refillText_, HudTexts::NextRefill(AutoFillBulletInterval));
}

void GamePanel::FeverStep(float dt) {
    GameMgr* game = GameMgr::PeekInstance();
    if (!game || !game->IsStartFever) return;
    // Runs once per fever: IsGoFever remembers that the labels were switched, and EndFever clears
    // it for the next one.
    if (!IsGoFever) {
        IsGoFever = true;
        SetText(bullets_, HudTexts::kInfiniteBullets);
        ShowRefill(false);
    }
    // Tested before this frame's time is taken off. With 0.01 s left and a frame of 0.016 s, the
    // bar is drawn empty now and the fever ends on the next frame.
    const bool ending = Timer <= 0.0f;
    if (ending) EndFever();
    Timer = std::max(Timer - dt, 0.0f);
    if (engine::Image* bar = expBar_.get())
        bar->setFillAmount(FeverTimer > 0.0f ? Timer / FeverTimer : 0.0f);
    // The frame fever ends leaves the bar in its normal colour.
    if (ending || engine::Time::frameCount() % 20 != 0) return;
    engine::Image* bar = expBar_.get();
    if (!bar) return;
    // The bar's own colour is the blink state, so no extra flag is needed. Every 20th frame swaps
    // it, about three times a second at 60 frames, and the text takes yellow while the bar is red.
    const bool nowRed = bar->color != RedColor;
    SetBarColor(nowRed ? RedColor : OrgColor);
    if (engine::Text* text = feverText_.get()) text->color = nowRed ? YellowColor : RedColor;
}

void GamePanel::EndFever() {
    GameMgr* game = GameMgr::GetInstance();
    IsGoFever = false;
    // Replaces the infinite sign that FeverStep wrote with the real count.
    ShowBullets();
    ShowRefill(true);
    if (UIEffectPanel* fx = effects_.get()) fx->CloseFeverUiEffect();
    if (engine::GameObject* fx = sliderEffect_.get()) fx->SetActive(false);
    SetBarColor(OrgColor);
    if (engine::Text* text = feverText_.get()) {
        text->color = RedColor;
        text->gameObject()->SetActive(false);
    }
    const bool owed = game->OnFeverEnd();  // clears IsStartFever; true if something came in
    MusicMgr::GetInstance()->PlayBg(MusicType::SceneMusic::None);
    if (UIEffectPanel* fx = effects_.get()) fx->CloseFeverGuide();
    // Opened only after OnFeverEnd has cleared the fever flag, so the settlement never appears
    // over a fever that still counts as running.
    if (owed) OpenForm("FeverSettlementPanel");
    BirdFeverEnd();
}

void GamePanel::StoreWindowStep() {
    DataMgr* data = DataMgr::GetInstance();
    // Two phases take turns, each with its own counter. The counter is named after the present
    // state and its target after the coming change: while the store is open,
    // OpenExchangeStoreTimer counts up to CloseExchangeTimer, and while it is closed,
    // CloseExchangeStoreTimer counts up to OpenExchangeTimer.
    if (ExchangeStoreState) {
        OpenExchangeStoreTimer += 1.0f;
        // With a target of 300 and 120 seconds counted, 180 are left. The clamp keeps a lowered
        // target from showing a negative time.
        const int left =
            static_cast<int>(std::max(data->CloseExchangeTimer - OpenExchangeStoreTimer, 0.0f));
        const std::string text = HudTexts::Time(left);
        SetText(SpecialValue, text);
        // The shop is a separate form and may not be open; its countdown label is updated only
        // while the handle and the label can be found.
        if (BaseUIForms* shop = CurrentExchangeShopPanel.get())
            if (engine::GameObject* calc = shop->gameObject()->Find("CalcTime"))
                if (auto* label = calc->GetComponent<engine::Text>())
                    label->text = "Store will be closed in: " + text;
        // Reaches or passes: a return from the background can lower the target below the
        // running count.
        if (OpenExchangeStoreTimer < data->CloseExchangeTimer) return;
        // Its buttons refuse from now on; the form itself goes once it is on top.
        if (auto* shop = dynamic_cast<ExchangeShopPanel*>(CurrentExchangeShopPanel.get()))
            shop->WindowEnded();
        CloseEndedShop();
        ExchangeStoreState = false;
        OpenExchangeStoreTimer = 0.0f;
        ShowStoreButton(false);
        engine::PlayerPrefs::SetInt(CC::LastEchangeState, 0);
        // Sets the wait until the next opening; without the value the earlier wait stays in force.
        if (auto m = InitFloat(&Init::store_time_m, "store_time_m")) data->OpenExchangeTimer = *m;
        return;
    }
    CloseExchangeStoreTimer += 1.0f;
    if (CloseExchangeStoreTimer < data->OpenExchangeTimer) return;
    CloseExchangeStoreTimer = 0.0f;
    ExchangeStoreState = true;
    closeShopWhenOnTop_ = false;  // a shop still waiting to close stays: the window is open again
    engine::PlayerPrefs::SetInt(CC::LastEchangeState, 1);
    // A missing limit keeps the earlier duration in CloseExchangeTimer.
    const auto limit = InitFloat(&Init::store_limit_time, "store_limit_time");
    if (limit) data->CloseExchangeTimer = *limit;
    SetText(SpecialValue, HudTexts::Time(static_cast<int>(limit.value_or(0.0f))));
    ShowStoreButton(true);
    ++StoreWindowsOpened;
}

void GamePanel::CloseEndedShop() {
    // Cleared first and set again only when the shop is covered, so each call decides anew and
    // Update stops asking once the shop is closed or gone.
    closeShopWhenOnTop_ = false;
    BaseUIForms* shop = CurrentExchangeShopPanel.get();
    if (!shop || !shop->gameObject()->activeInHierarchy()) return;
    // Closing a pop-up pops whatever is on top of the stack: with the purchase's result over
    // the shop, that would throw the result away. The shop goes once it is on top again.
    const UIManger* ui = UIManger::PeekInstance();
    if (ui) {
        const auto& stack = ui->GetCurrentFormStack();
        // Being covered matters only for a shop that is in the stack; one that is not there goes
        // straight to the close below.
        const bool stacked = std::any_of(stack.begin(), stack.end(),
                                         [shop](const auto& f) { return f.get() == shop; });
        if (stacked && stack.back().get() != shop) {
            closeShopWhenOnTop_ = true;
            return;
        }
    }
    GameMgr::GetInstance()->CloseForm(shop->typeName());
}

// ---- the bird ----

float GamePanel::BirdParkX() const {
    // Half the screen plus half the bird, measured from the middle: a 720 wide canvas and a 160
    // wide bird give 440, which puts the bird's near edge exactly at the screen's border at 360.
    // Without a canvas a width of 720 is assumed.
    const engine::GameObject* bird = birdElement_.get();
    const auto* rt = bird ? bird->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(gameObject());
    const float screen = canvas ? canvas->size().x : 720.0f;
    return ((rt ? rt->sizeDelta.x : 0.0f) + screen) * 0.5f;
}

engine::GameObject* GamePanel::BirdButton() const {
    // Gives the button only while a flight can still be rewarded: a bird is out and has not been
    // tapped.
    return IsAppearFlyBird && !birdTapped_ ? birdButton_.get() : nullptr;
}

void GamePanel::BirdStep() {
    GameMgr* game = GameMgr::PeekInstance();
    // The wait stands still during fever, reward levels and a flight, so the time to the next bird
    // counts from the end of the last one.
    if ((game && (game->IsStartFever || game->IsRewardLevel)) || IsAppearFlyBird) return;
    DataMgr* data = DataMgr::GetInstance();
    AppearFlyBirdTime += 1.0f;
    if (AppearFlyBirdTime < data->CurrentApearFlyBirdTime) return;  // reaches or passes
    FlyBirdTweener.reset();
    AppearFlyBirdTime = 0.0f;
    IsAppearFlyBird = true;
    // Takes effect for the next bird; without the value the present wait is kept.
    if (auto m = InitFloat(&Init::fly_time_m, "fly_time_m")) data->CurrentApearFlyBirdTime = *m;
    RewardBirdFly(scene().random().Range(0, 2) == 0 ? -1 : 1);
}

void GamePanel::RewardBirdFly(int dir) {
    engine::GameObject* bird = birdElement_.get();
    auto* rt = bird ? bird->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    ++BirdsSeen;
    IsAppearFlyBird = true;
    // Each flight starts unclaimed, which allows OnNiaoBtn one reward again.
    birdTapped_ = false;
    bird->SetActive(true);
    // The sign of dir mirrors the figure, so that it faces opposite ways for the two directions.
    if (engine::GameObject* figure = birdFigure_.get())
        figure->transform().setLocalScale({0.5f * static_cast<float>(dir), 0.5f, 0.5f});
    // With a parking distance of 440, dir 1 flies from -440 to 440 and dir -1 from 440 to -440, so
    // both ends lie off screen.
    const float start = -static_cast<float>(dir) * BirdParkX();
    rt->anchoredPosition.x = start;
    if (FrameAnimator* anim = birdAnimation_.get()) anim->Play();
    engine::Ref<engine::GameObject> ref(bird);
    engine::Ref<GamePanel> self(this);
    FlyBirdTweener = engine::DOTo<float>(
        bird->lifeToken(),
        [ref] {
            auto* r = ref ? ref->GetComponent<engine::RectTransform>() : nullptr;
            return r ? r->anchoredPosition.x : 0.0f;
        },
        [ref](const float& x) {
            if (auto* r = ref ? ref->GetComponent<engine::RectTransform>() : nullptr)
                r->anchoredPosition.x = x;
        },
        -start, kBirdFlightSeconds);
    // Reached when the bird crosses without being stopped; clearing the flag lets BirdStep start
    // the next wait. StopBird clears it itself for a flight that is cut short.
    FlyBirdTweener->OnComplete([self] {
        GamePanel* p = self.get();
        if (!p) return;
        if (FrameAnimator* anim = p->birdAnimation_.get()) anim->Stop();
        p->IsAppearFlyBird = false;
    });
    RigisterButtonObjectEvent("NiaoBtn", [this](engine::GameObject*) { OnNiaoBtn(); });
}

void GamePanel::OnNiaoBtn() {
    ButtonSound();
    // One reward per flight, however often the bird is tapped before it is paid.
    if (!IsAppearFlyBird || birdTapped_) return;
    // Set before the video starts, so further taps during it are refused. It stays set until the
    // next flight.
    birdTapped_ = true;
    engine::Ref<GamePanel> self(this);
    // The panel may be gone when the video reports success, so it is looked up through the Ref at
    // that time.
    auto success = [self] {
        if (GamePanel* p = self.get()) p->StartCoroutine("BirdReward", p->BirdRewardRoutine());
    };
    // A RewardVideo set on the panel takes precedence over the ad manager.
    RewardVideo* video = video_ ? video_ : ADManager::Instance();
    if (video) {
        video->playRewardVideo(success, "23");
    } else {
        spdlog::info("GamePanel: no ad manager; the bird's reward comes without a video");
        success();
    }
}

engine::Routine GamePanel::BirdRewardRoutine() {
    co_await engine::WaitForSeconds{0.2f};
    PayBirdReward();
}

// Ends a flight for good, unlike BirdFeverStart, which only pauses it. Without park the bird stays
// where it was stopped.
void GamePanel::StopBird(bool park) {
    if (FlyBirdTweener) FlyBirdTweener->Kill();
    if (FrameAnimator* anim = birdAnimation_.get()) anim->Stop();
    IsAppearFlyBird = false;
    if (!park) return;
    if (engine::GameObject* bird = birdElement_.get())
        if (auto* rt = bird->GetComponent<engine::RectTransform>())
            rt->anchoredPosition.x = BirdParkX();
}

void GamePanel::PayBirdReward() {
    // The flight is over before the reward form opens, so the bird does not keep crossing behind
    // it.
    StopBird(true);
    const std::string kind = ServerConfigCalc::GetFlyBirdReward();
    // The defaults mean 0 coins, which is what an unknown kind pays. "gold" keeps the code and
    // replaces only the amount, while "fragment" needs only the code, because the form draws the
    // fragment itself.
    std::string code = "2", value = "0";
    if (kind == "dollar") {
        code = "0";
        value = engine::FormatGeneral(ServerConfigCalc::GetFlyBirdRewardMoneyValue());
    } else if (kind == "gold") {
        value = ServerConfigCalc::GetFlyBirdRewardCoinValue();
    } else if (kind == "fragment") {
        code = "1";
    }
    ++BirdsPaid;
    // The form must come first: it subscribes to the message in its Awake, and a message sent
    // before that would not reach it.
    OpenForm("FragmentCoinMoneyPanel");
    if (MessageCenterLogic* bus = MessageCenterLogic::GetInstance())
        bus->Send(CC::OpenFragmentCoinMoneyPanel, MessageData(code, value));
}

void GamePanel::BirdFeverStart() {
    if (!IsAppearFlyBird) return;  // no bird in the air: nothing to pause
    // Paused and not killed, so the same flight goes on from the same place afterwards.
    // IsAppearFlyBird stays true, which keeps BirdStep from starting a second bird.
    if (FlyBirdTweener && FlyBirdTweener->IsPlaying()) FlyBirdTweener->Pause();
    if (FrameAnimator* anim = birdAnimation_.get()) anim->Stop();
    if (engine::GameObject* bird = birdElement_.get()) bird->SetActive(false);
}

void GamePanel::BirdFeverEnd() {
    if (!IsAppearFlyBird) return;
    // Resumes the flight that BirdFeverStart paused; with no bird out, the return above leaves
    // everything as it is.
    if (FlyBirdTweener && !FlyBirdTweener->IsPlaying()) FlyBirdTweener->Play();
    if (FrameAnimator* anim = birdAnimation_.get()) anim->Play();
    if (engine::GameObject* bird = birdElement_.get()) bird->SetActive(true);
}

// ---- side features ----

bool GamePanel::SideButtonsOpen() const {
    const GameMgr* game = GameMgr::PeekInstance();
    // No GameMgr counts as open, since neither fever nor a reward level can then be running.
    return !game || (!game->IsStartFever && !game->IsRewardLevel);
}

void GamePanel::OnSkillBtn() {
    ButtonSound();
    GameMgr* game = GameMgr::GetInstance();
    // The tap needs a full charge, granted by ShowSkill, and ordinary play: during fever or a
    // reward level it makes only the button sound.
    if (!game->IsCanReleaseSkill || !SideButtonsOpen()) return;
    if (engine::PlayerPrefs::GetInt(CC::LocalFirstReleaseSkill) != 0) {
        OpenForm("ReleaseSkillPanel");
        return;
    }
    // The first use ever is free and at once.
    engine::PlayerPrefs::SetInt(CC::LocalFirstReleaseSkill, 1);
    game->IsCanReleaseSkill = false;
    game->ReleaseSkilling = true;
    DataMgr::GetInstance()->AlterUserLastReleaseSkillThrowBulletCount(0);
    SkillMgr::GetInstance()->ReleaseSkills(SkillType::NuclearBomb);
}

void GamePanel::OnRedeemBtn() {
    ButtonSound();
    if (SideButtonsOpen()) OpenForm("RedeemPanel");
}

void GamePanel::OnTurnTableBtn() {
    ButtonSound();
    if (SideButtonsOpen()) OpenForm("TurnTablePanel");
}

void GamePanel::OnPhoneFragmentBtn() {
    ButtonSound();
    if (SideButtonsOpen()) OpenForm("WinBigPrizesPanel");
}

void GamePanel::OnBonusBtn() {
    ButtonSound();
    if (SideButtonsOpen()) OpenForm("ScratchPanel");
}

void GamePanel::OnSpecialStoreBtn() {
    ButtonSound();
    // Kept so that StoreWindowStep can update the shop's countdown and close the form when the
    // time runs out. Unlike the other side buttons, this one also works during fever and reward
    // levels.
    CurrentExchangeShopPanel = OpenForm("ExchangeShopPanel");
}

void GamePanel::OnWebBoxBtn() {
    // Pausing can leave the box at any angle of its swing, so it is set upright right after.
    if (WebBoxTweener) WebBoxTweener->Pause();
    if (engine::GameObject* box = webBoxBtn_.get()) box->transform().setLocalEulerAngles({0, 0, 0});
    engine::AndroidHost::Current().Call("openWebView");
    PostEventScript::Instance()->SendNoParaEvent(CC::EventGiftBoxOpened);
}

void GamePanel::StartWebBox() {
    engine::GameObject* box = webBoxBtn_.get();
    if (!box) return;
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    const auto show =
        net ? ConfigRead::Float(net->NetServerData.baoxiang_show, "baoxiang_show") : std::nullopt;
    // A missing or unreadable setting hides the box, just as 0 does.
    const bool shown = show && *show > 0.0f;
    box->SetActive(shown);
    // The box can be visible and still; it swings only when IsPassOneDay() is true as well.
    if (!shown || !ServerConfigCalc::IsPassOneDay()) return;
    WebBoxTweener = engine::DOLocalRotate(box->transform(), {0.0f, 0.0f, 10.0f}, 0.2f);
    // Yoyo plays the turn back and forth without end: 0.2 s to 10 degrees and 0.2 s back.
    WebBoxTweener->SetLoops(-1, engine::LoopType::Yoyo);
}

engine::Routine GamePanel::PrizeIconRoutine() {
    int index = 0;
    std::string name;  // reused: the picture changes for the whole run
    while (true) {
        // Waits before the first change, so the template's own picture is shown for one period.
        co_await engine::WaitForSeconds{kPrizeIconSeconds};
        // Runs 1 to 8 and then starts again at 1. The 0 it begins with is raised to 1 before its
        // first use, so 0 is never turned into a picture name.
        index = index == 8 ? 1 : index + 1;
        name.assign("UIPhoneFragment/");
        name += FragmentRewardName(static_cast<FragmentReward>(index));
        name += "_1";
        // The icon is fetched anew after each wait, as it may have been destroyed in the meantime.
        if (engine::Image* icon = fragmentIcon_.get()) icon->sprite = name;
    }
}
