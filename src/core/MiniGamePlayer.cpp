#include "core/MiniGamePlayer.h"

#include <spdlog/spdlog.h>

#include "core/AutoPlayScreen.h"
#include "core/GameMgr.h"
#include "data/DataMgr.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"
#include "minigames/ScratchManager_kem.h"
#include "minigames/TurnTableEndPanel.h"
#include "minigames/TurnTablePanel.h"
#include "ui/framework/UIManger.h"

namespace {

constexpr const char* kScratch = "Canvas/PopUp/ScratchPanel/ScrachPanlTrans/";
constexpr const char* kWheel = "Canvas/PopUp/TurnTablePanel/BG/";
constexpr const char* kWheelEnd = "Canvas/PopUp/TurnTableEndPanel/Content/";
constexpr const char* kVideoOffer = "Canvas/PopUp/ViewVideoPanel/Content/";
constexpr const char* kRandomOffer = "Canvas/PopUp/GetRandRewardObPanel/Content/";
constexpr const char* kHud = "Canvas/Normal/GamePanel/";
/// Frames a player takes to read a screen before tapping.
constexpr int kThinkFrames = 30;
/// Rows of one rub over the cover, and moves per row.
constexpr int kRubRows = 8;
constexpr int kRubMoves = 6;

// A pop-up over a mini-game (a reward box opened meanwhile) is answered first.
using autoplay::TopPopUp;
using autoplay::VisibleAt;

}  // namespace

bool MiniGamePlayer::Thinking() {
    return engine::Time::frameCount() < nextFrame_;
}

void MiniGamePlayer::Tap(engine::ScriptedInput& script, const std::string& path) {
    spdlog::info("AutoPlayer: tapping {}", path);
    script.TapElement(path);
    nextFrame_ = engine::Time::frameCount() + kThinkFrames;
}

bool MiniGamePlayer::Step(engine::ScriptedInput& script, engine::Random& random,
                          float watchChance) {
    if (AnswerOffers(script, random, watchChance)) return true;
    if (PlayScratch(script, random, watchChance)) return true;
    if (PlayWheel(script, random, watchChance)) return true;
    visitStart_ = -1.0f;
    return OpenFromHud(script);
}

bool MiniGamePlayer::AnswerOffers(engine::ScriptedInput& script, engine::Random& random,
                                  float watchChance) {
    const bool video = TopPopUp("ViewVideoPanel") != nullptr;
    const bool random_ = TopPopUp("GetRandRewardObPanel") != nullptr;
    if (!video && !random_) return false;
    if (Thinking() || !script.idle()) return true;
    if (random_) {
        // A spin or a card was won: mostly played at once, sometimes kept for later.
        Tap(script, std::string(kRandomOffer) +
                        (random.Range(0.0f, 1.0f) < watchChance ? "GoBtn" : "CloseBtn"));
        return true;
    }
    const bool watch = offersTaken_ < 1 && random.Range(0.0f, 1.0f) < watchChance;
    ++offersAnswered_;
    if (watch) ++offersTaken_;
    Tap(script, std::string(kVideoOffer) + (watch ? "GetBtn" : "NoThanks"));
    return true;
}

bool MiniGamePlayer::PlayScratch(engine::ScriptedInput& script, engine::Random& random,
                                 float watchChance) {
    if (!TopPopUp("ScratchPanel")) return false;
    if (visitStart_ < 0.0f) visitStart_ = static_cast<float>(engine::Time::time());
    if (Thinking() || !script.idle()) return true;
    GameMgr* game = GameMgr::GetInstance();
    engine::GameObject* area = game->ScrachPanlTrans.get();
    auto* card = area ? area->GetComponent<ScratchManager_kem>() : nullptr;
    if (!card) return true;
    const std::string root = kScratch;
    if (card->RewardOpen()) {
        const bool doubled = random.Range(0.0f, 1.0f) < watchChance;
        Tap(script,
            root + (doubled ? "RewardWindow/Content/DoubleBtn" : "RewardWindow/Content/GetBtn"));
        return true;
    }
    const bool overdue =
        static_cast<float>(engine::Time::time()) - visitStart_ > kVisitLimitSeconds;
    engine::ScratchSurface* surface = card->surface.get();
    const bool onTable = card->candismiss && surface && surface->scratching() &&
                         surface->gameObject()->activeInHierarchy();
    if (onTable && !overdue) {
        Rub(script, random);
        return true;
    }
    // Revealed with nothing won: done with this visit. After a prize the next card comes by
    // itself, and with none left the offer of one more comes (answered above).
    const bool nothingMore = card->IsCanClose && !card->candismiss && card->match_type == 0;
    if (nothingMore || overdue) Tap(script, root + "Content/CloseBtn");
    return true;
}

void MiniGamePlayer::Rub(engine::ScriptedInput& script, engine::Random& random) {
    GameMgr* game = GameMgr::GetInstance();
    engine::GameObject* area = game->ScrachPanlTrans.get();
    auto* card = area ? area->GetComponent<ScratchManager_kem>() : nullptr;
    engine::ScratchSurface* surface = card ? card->surface.get() : nullptr;
    auto* rt = surface ? surface->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    const engine::Rect r = rt->screenRect();
    spdlog::info("AutoPlayer: rubbing the scratch card at {:.2f} s", engine::Time::time());
    // A finger rubs from the top down in rows, left to right and back, a little off true.
    std::uint64_t frame = engine::Time::frameCount() + 1;
    const float margin = 0.06f;
    auto at = [&](float u, float v) {
        return glm::vec2(r.min.x + r.width() * u, r.min.y + r.height() * v);
    };
    script.Press(frame, at(margin, 1.0f - margin));
    for (int row = 0; row < kRubRows; ++row) {
        const float v =
            1.0f - margin -
            (1.0f - 2 * margin) * static_cast<float>(row) / static_cast<float>(kRubRows - 1);
        for (int k = 1; k <= kRubMoves; ++k) {
            float u = margin + (1.0f - 2 * margin) * static_cast<float>(k) / kRubMoves;
            if (row % 2 == 1) u = 1.0f - u;
            const float jitter = random.Range(-0.02f, 0.02f);
            script.Move(++frame, at(u, v + jitter));
        }
    }
    script.Release(++frame, at(0.5f, margin));
    nextFrame_ = frame + 2;
}

bool MiniGamePlayer::PlayWheel(engine::ScriptedInput& script, engine::Random& random,
                               float watchChance) {
    auto* end = dynamic_cast<TurnTableEndPanel*>(TopPopUp("TurnTableEndPanel"));
    if (end) {
        if (Thinking() || !script.idle() || !end->AniFinish) return true;
        // The second button comes only after 3 s: a player who will not watch waits for it.
        const bool watch = random.Range(0.0f, 1.0f) < watchChance;
        if (!watch && VisibleAt(std::string(kWheelEnd) + "GetBtn"))
            Tap(script, std::string(kWheelEnd) + "GetBtn");
        else if (watch || !VisibleAt(std::string(kWheelEnd) + "GetBtn"))
            Tap(script, std::string(kWheelEnd) + "DoubleBtn");
        return true;
    }
    auto* wheel = dynamic_cast<TurnTablePanel*>(TopPopUp("TurnTablePanel"));
    if (!wheel) return false;
    if (visitStart_ < 0.0f) visitStart_ = static_cast<float>(engine::Time::time());
    if (Thinking() || !script.idle()) return true;
    if (wheel->IsClickGo || wheel->ResultPending()) return true;  // spinning, or the result comes
    const bool overdue =
        static_cast<float>(engine::Time::time()) - visitStart_ > kVisitLimitSeconds;
    const bool spins = DataMgr::GetInstance()->GetTurnTableCount() > 0;
    // With no spin left, Go brings the offer of one more; once that was answered in this visit
    // a player who turned it down leaves rather than pressing Go into it again.
    if (!overdue && (spins || offersAnswered_ < 1)) {
        spdlog::info("AutoPlayer: spinning the wheel at {:.2f} s", engine::Time::time());
        Tap(script, std::string(kWheel) + "ViewVideoBtn");
    } else {
        Tap(script, std::string(kWheel) + "NothanksBtn");
    }
    return true;
}

bool MiniGamePlayer::OpenFromHud(engine::ScriptedInput& script) {
    // A player plays a while before the first visit, and between two.
    if (!autoplay::HudVisitDue(lastVisit_, kVisitEverySeconds, script)) return false;
    DataMgr* data = DataMgr::GetInstance();
    const char* button = data->GetGuaGuaCount() > 0      ? "BonusBtn"
                         : data->GetTurnTableCount() > 0 ? "TurnTable"
                                                         : nullptr;
    if (!button || !VisibleAt(std::string(kHud) + button)) return false;
    lastVisit_ = static_cast<float>(engine::Time::time());
    offersTaken_ = 0;
    offersAnswered_ = 0;
    Tap(script, std::string(kHud) + button);
    return true;
}
