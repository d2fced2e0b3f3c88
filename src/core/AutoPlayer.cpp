/*
 * Plays the game by tapping like a person, through a ScriptedInput. Update tries its steps in a
 * fixed order: start button, advert, first-money panel, mini-game, pop-up, prize, flying bird and
 * last a shot at an obstacle; a step that returns true ends the frame, even when it only waited.
 * The taps sent here share one scripted finger and are held back while it is busy. Answers to
 * pop-ups affect later ones through declining_ and waitingForRefill_, and the count in misses_
 * lowers the aim of later shots.
 */
#include "core/AutoPlayer.h"

#include <spdlog/spdlog.h>

#include <string_view>
#include <vector>

#include "core/AutoPlayScreen.h"
#include "core/GameMgr.h"
#include "data/DataMgr.h"
#include "engine/ads/AdServices.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "playfield/CannonBase.h"
#include "playfield/LevelBase.h"
#include "playfield/ObstacleBase.h"
#include "playfield/TouchMgr.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "ui/framework/UIManger.h"
#include "ui/hud/GamePanel.h"
#include "ui/hud/RewardBoxPanel.h"

namespace {

constexpr const char* kMainPanel = "MainPanel";
constexpr const char* kStartButton = "Canvas/PopUp/MainPanel/StartGameBtn";
constexpr const char* kFirstGetMoneyPanel = "FirstGetMoneyPanel";
constexpr const char* kFirstGetMoneyButton = "Canvas/PopUp/FirstGetMoneyPanel/Content/GetBtn";
constexpr const char* kBirdButton = "Canvas/Normal/GamePanel/NiaoImage/NiaoBtn";

// Null when there is no input system or its source is not a scripted one; callers then send no
// tap.
engine::ScriptedInput* Script() {
    auto* input = engine::InputSystem::Get();
    return input ? dynamic_cast<engine::ScriptedInput*>(input->source()) : nullptr;
}

bool Showing(const char* form) {
    const UIManger* ui = UIManger::PeekInstance();
    const BaseUIForms* f = ui ? ui->GetLoadedForm(form) : nullptr;
    return f && f->gameObject()->activeInHierarchy();
}

using autoplay::VisibleAt;

// A price that is absent or unreadable counts as 1e9, so it looks unaffordable rather than free.
float Price(const std::optional<std::string>& value, const char* member) {
    return ConfigRead::Float(value, member).value_or(1e9f);
}

}  // namespace

// A tap asked for while the finger is busy is dropped, not queued. WatchAdvert asks again on the
// next frame, while AnswerPopUp decides afresh after its thinking time.
void AutoPlayer::TapPath(const std::string& path) {
    engine::ScriptedInput* script = Script();
    if (!script || !script->idle()) return;
    spdlog::info("AutoPlayer: tapping {}", path);
    script->TapElement(path);
    ++popupTaps;
}

// Returns true as long as an advert shows, tapped or not, so Update leaves the game behind it
// alone.
bool AutoPlayer::WatchAdvert() {
    auto* services = scene().GetSystem<engine::AdServices>();
    auto* net =
        services ? dynamic_cast<engine::SimulatedAdNetwork*>(&services->network()) : nullptr;
    if (!net || !net->showing()) {
        advertPlanned_ = false;
        return false;
    }
    engine::GameObject* advert = net->advert();
    if (!advert) return true;  // no picture: it closes itself
    // The choice to close early is made once per advert; rolled on every frame, even a small
    // chance would soon come up. With videoSeconds at 15 the time might be 6.2, and the close
    // button is tapped once showingSeconds reaches it; -1 means watching to the end.
    if (!advertPlanned_) {
        advertPlanned_ = true;
        closeAdvertAt_ = -1.0f;
        if (net->showingVideo() && scene().random().Range(0.0f, 1.0f) < policy.closeEarlyChance)
            closeAdvertAt_ = scene().random().Range(1.0f, net->config().videoSeconds);
    }
    const bool early = closeAdvertAt_ >= 0.0f && net->showingSeconds() >= closeAdvertAt_;
    const bool done = net->showingVideo() ? net->watched() : net->closable();
    if (early || done) TapPath(advert->name() + "/CloseBtn");
    return true;
}

bool AutoPlayer::AnswerPopUp() {
    struct Offer {
        const char* form;
        const char* video;    ///< the video button
        const char* buy;      ///< the money button, or null
        const char* decline;  ///< the no-thanks button, or null
    };
    // Paths are relative to the form's own root. A row with a money button needs a no-thanks
    // button too, because a refusal that does not buy builds a string from it. A row with only a
    // video button gets that button whatever the roll.
    static constexpr Offer kOffers[] = {
        {"GetBulletPanel", "Bg/ViewVideoBtn", "Bg/BuyBtn", "Bg/NoThankBtn"},
        {"ReleaseSkillPanel", "Content/VideoBtn", "Content/BuyBtn", "Content/NothanksBtn"},
        {"RewardLevelGetBulletPanel", "Content/VideoBtn", nullptr, "Content/JumpBtn"},
        {"RewardBoxPanel", "Content/DoubleBtn", nullptr, "Content/GetBtn"},
        {"FeverSettlementPanel", "Content/DoubleBtn", nullptr, "Content/CloseBtn"},
        {"FragmentCoinMoneyPanel", "Content/GetBtn", nullptr, nullptr},
        {"DailyBonusPanel", "Content/GetBtn", nullptr, "Content/NothankBtn"},
        {"GetFragmentPanel", "GetBtn", nullptr, "CloseBtn"},
        {"ExchangeFragmentPanel", "OkBtn", nullptr, nullptr},
        {"ExchangeShopEndPanel", "Content/GetBtn", nullptr, nullptr},
        {"ExchangeMoneyPanel", "OkBtn", nullptr, nullptr},
        {"EvaluatePanel", nullptr, nullptr, nullptr},
    };
    const UIManger* ui = UIManger::PeekInstance();
    const auto& stack = ui ? ui->GetCurrentFormStack() : std::vector<engine::Ref<BaseUIForms>>{};
    const BaseUIForms* top = stack.empty() ? nullptr : stack.back().get();
    for (const Offer& offer : kOffers) {
        // Only the pop-up on top can be answered; one under it waits its turn.
        if (!Showing(offer.form) || (top && ui->GetLoadedForm(offer.form) != top)) continue;
        // Returning true during the thinking time keeps Update from shooting while the pop-up is
        // up.
        if (engine::Time::frameCount() < nextAnswerFrame_) return true;
        if (const auto* box = dynamic_cast<const RewardBoxPanel*>(ui->GetLoadedForm(offer.form)))
            if (!box->AniIsFinish) return true;  // the card is still scaling in
        nextAnswerFrame_ = engine::Time::frameCount() + kPopupThinkFrames;
        const std::string root = std::string("Canvas/PopUp/") + offer.form + "/";
        if (!offer.video) {  // the rating prompt: a star
            // The upper bound is exclusive, as ChooseTarget also relies on when it picks an index,
            // so this gives Star1 to Star5.
            TapPath(root + "Content/Star/Star" + std::to_string(scene().random().Range(1, 6)));
            return true;
        }
        // Declines come in streaks, as with a player who is not in the mood for videos.
        const float declineChance =
            declining_ ? policy.keepDecliningChance : 1.0f - policy.watchChance;
        // With watchChance at 0.7 the first roll declines about 3 times in 10; after a decline
        // keepDecliningChance applies until the video button is chosen.
        const bool decline = scene().random().Range(0.0f, 1.0f) < declineChance;
        std::string choice = offer.video;
        if (decline && offer.buy) {
            const NetInfoMgr* net = NetInfoMgr::PeekInstance();
            const DataMgr* data = DataMgr::PeekInstance();
            float price = 1e9f;
            // The first letter of the path picks the price: "Bg/BuyBtn" uses ball_dollar_num,
            // "Content/BuyBtn" uses skill_dollar_num. A new row with a money button has to fit
            // this test.
            if (net && offer.buy[0] == 'B')
                price = Price(net->InitData.ball_dollar_num, "ball_dollar_num");
            else if (net)
                price = Price(net->InitData.skill_dollar_num, "skill_dollar_num");
            const bool canPay = data && data->GetMoneyValue() >= price;
            choice = canPay && scene().random().Range(0.0f, 1.0f) < policy.buyChance
                         ? offer.buy
                         : offer.decline;
        } else if (decline && offer.decline) {
            // The no-thanks button may come only after 3 s: wait for it, as a player would.
            if (!VisibleAt(root + offer.decline)) {
                // Set before waiting, so the next roll, made after half the usual time, uses
                // keepDecliningChance; it is a new roll and can still end in the video.
                declining_ = true;
                nextAnswerFrame_ = engine::Time::frameCount() + kPopupThinkFrames / 2;
                return true;
            }
            choice = offer.decline;
        }
        // Buying counts as declining too, since only the video button ends a streak. Refusing
        // bullets sets waitingForRefill_, buying them clears it.
        declining_ = choice != offer.video;
        if (declining_ && std::string_view(offer.form) == "GetBulletPanel")
            waitingForRefill_ = choice == offer.decline;
        TapPath(root + choice);
        return true;
    }
    return false;
}

// True means the form is showing, not that a tap was sent, so Update stops there even while the
// finger is busy.
bool AutoPlayer::TapButtonOf(const char* form, const char* buttonPath) {
    if (!Showing(form)) return false;
    engine::ScriptedInput* script = Script();
    if (!script) {
        spdlog::warn("AutoPlayer: the input source is not scripted; {} not tapped", buttonPath);
        return true;
    }
    if (!script->idle()) return true;  // the tap before this one is still being played
    spdlog::info("AutoPlayer: tapping {}", buttonPath);
    script->TapElement(buttonPath);
    ++buttonTaps;
    return true;
}

void AutoPlayer::Update() {
    GameMgr* g = GameMgr::PeekInstance();
    if (!g) return;
    if (!g->IsStartGame) {
        TapButtonOf(kMainPanel, kStartButton);
        return;
    }
    if (WatchAdvert()) return;
    if (TapButtonOf(kFirstGetMoneyPanel, kFirstGetMoneyButton)) return;
    // A mini-game on top first: a reward pop-up under it cannot be tapped.
    if (engine::ScriptedInput* script = Script();
        script && miniGames_.Step(*script, scene().random(), policy.watchChance))
        return;
    if (AnswerPopUp()) return;
    if (engine::ScriptedInput* script = Script();
        script && prizes_.Step(*script, scene().random(), policy.watchChance))
        return;
    if (TapFlyingBird()) return;
    if (engine::Time::frameCount() % kTapEveryFrames != 0) return;
    if (!g->IsStartGame) return;
    const TouchMgr* touch = TouchMgr::PeekInstance();
    if (touch && !touch->CanTouch) return;
    // Out of bullets a tap brings the bullet offer, which the pop-up policy answers.
    const CannonBase* cannon = g->UseCannon.get();
    if (!cannon || cannon->IsGuning()) return;
    // After refused bullets, a shot at zero would only bring the offer back, so fire is held until
    // the count is above 0. A reward level or fever also ends the hold.
    if (waitingForRefill_) {
        const DataMgr* data = DataMgr::PeekInstance();
        const bool empty = data && data->HasProfile() && data->GetBulletCount() <= 0;
        if (empty && !g->IsRewardLevel && !g->IsStartFever) return;
        waitingForRefill_ = false;
    }
    engine::ScriptedInput* script = Script();
    if (!script) {
        spdlog::warn("AutoPlayer: the input source is not scripted; nothing tapped");
        return;
    }
    if (!script->idle()) return;
    // Count the taps since something last went in this level.
    LevelBase* level = g->CurrentLevel.get();
    int drops = 0;
    if (level)
        for (const auto& [kind, n] : level->DroppedByKind()) drops += n;
    // A new level or a changed total resets the aim; otherwise each shot adds a miss, so one still
    // in flight counts as a miss until something drops.
    if (level != lastLevel_.get() || drops != lastDropTotal_) misses_ = 0;
    lastLevel_ = level;
    lastDropTotal_ = drops;
    if (auto target = ChooseTarget()) {
        ++misses_;
        script->Tap(*target);
        ++taps;
    }
}

bool AutoPlayer::TapFlyingBird() {
    const UIManger* ui = UIManger::PeekInstance();
    const auto* hud = ui ? dynamic_cast<const GamePanel*>(ui->GetLoadedForm("GamePanel")) : nullptr;
    const engine::GameObject* bird = hud ? hud->BirdButton() : nullptr;
    if (!bird || !bird->activeInHierarchy()) return false;
    const auto* rt = bird->GetComponent<engine::RectTransform>();
    // A player taps the bird once it is well inside the screen.
    const engine::Rect r = rt ? rt->screenRect() : engine::Rect{};
    const float w = static_cast<float>(engine::Screen::width());
    // The bird has to lie between 10 % and 90 % of the width, 108 to 972 on a screen 1080 wide;
    // until then false lets shooting go on.
    if (r.min.x < 0.1f * w || r.max.x > 0.9f * w) return false;
    engine::ScriptedInput* script = Script();
    if (!script || !script->idle()) return true;
    spdlog::info("AutoPlayer: tapping the flying bird");
    script->TapElement(kBirdButton);
    ++buttonTaps;
    return true;
}

std::optional<glm::vec2> AutoPlayer::ChooseTarget() {
    GameMgr* g = GameMgr::PeekInstance();
    engine::Camera* cam = engine::Camera::main();
    LevelBase* level = g ? g->CurrentLevel.get() : nullptr;
    if (!cam || !level) return std::nullopt;
    std::vector<ObstacleBase*> obs;
    level->gameObject()->GetComponentsInChildren<ObstacleBase>(obs);
    std::vector<glm::vec2> points;
    const engine::EventSystem* events = scene().GetSystem<engine::EventSystem>();
    for (ObstacleBase* ob : obs) {
        if (ob->IsGone()) continue;
        glm::vec3 p = ob->transform().position();
        if (p.y < 0.2f) continue;  // already down
        // Aims lower with each miss and starts again after five: 4 misses lower the point by 4
        // steps, 5 by none and 7 by 2. The height test above uses the position before lowering.
        p.y -= kAimDropPerMiss * static_cast<float>(misses_ % 5);
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        if (s.z <= 0.0f || s.x < 0.0f || s.y < 0.0f ||
            s.x > static_cast<float>(engine::Screen::width()) ||
            s.y > static_cast<float>(engine::Screen::height()))
            continue;
        // A player does not aim through a button of the HUD.
        if (events && events->Raycast({s.x, s.y})) continue;
        points.emplace_back(s.x, s.y);
    }
    // An empty list has to leave here, as the pick below would index into nothing; Update then
    // neither shoots nor counts a miss.
    if (points.empty()) return std::nullopt;
    const int i = scene().random().Range(0, static_cast<int>(points.size()));
    return points[static_cast<std::size_t>(i)];
}
