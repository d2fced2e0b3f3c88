/*
 * Plays the prize screens for the autoplayer through scripted taps, one decision per step. Each
 * step offers control to the board, the shop and the redeem screen in turn, and whichever is the
 * top pop-up claims the step, even if it only waits. When none is open, the HUD is checked for a
 * visit that is due. The handlers share the tap count of the visit, which decides when to leave,
 * and the frame before which no further tap is made.
 */
#include "core/PrizePlayer.h"

#include <spdlog/spdlog.h>

#include "core/AutoPlayScreen.h"
#include "core/GameMgr.h"
#include "data/DataMgr.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "minigames/ExchangeShopPanel.h"
#include "minigames/UIBubbleReward.h"
#include "minigames/WinBigPrizesPanel.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "server/ServerConfigCalc.h"
#include "ui/framework/UIManger.h"

namespace {

// Paths are built by plain concatenation, so each prefix has to end in a slash.
constexpr const char* kHud = "Canvas/Normal/GamePanel/";
constexpr const char* kBoard = "Canvas/PopUp/WinBigPrizesPanel/Bg/";
constexpr const char* kShop = "Canvas/PopUp/ExchangeShopPanel/Content/";
constexpr const char* kRedeem = "Canvas/PopUp/RedeemPanel/Show/";
/// Frames a player takes to read a screen before tapping.
constexpr int kThinkFrames = 40;

using autoplay::TopPopUp;
using autoplay::VisibleAt;

/// Whether the coins cover a shop purchase and one of the two exchanges is left.
bool CanBuy() {
    // Without a server answer, a profile or a price, nothing counts as affordable.
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    const DataMgr* data = DataMgr::PeekInstance();
    if (!net || !data || !data->HasProfile() || !net->InitData.store_price) return false;
    const auto price = engine::BigInteger::TryParse(*net->InitData.store_price);
    // A limit that is missing reads as 0, so that kind of exchange counts as used up.
    const int money =
        ConfigRead::Int(net->InitData.store_dollar_limit, "store_dollar_limit").value_or(0);
    const int fragment =
        ConfigRead::Int(net->InitData.store_fragment_limit, "store_fragment_limit").value_or(0);
    const bool left = data->GetClickExchangeMoneyCount() < money ||
                      data->GetClickExchangeFragmentCount() < fragment;
    // The price is tested before it is dereferenced, since the text may not parse as a number.
    // Coins equal to the price are enough.
    return price && data->GetCoinValue() >= *price && left;
}

}  // namespace

bool PrizePlayer::Thinking() const {
    // After a tap at frame 100 the pause covers frames up to 139, and frame 140 may act again.
    return engine::Time::frameCount() < nextFrame_;
}

void PrizePlayer::Tap(engine::ScriptedInput& script, const std::string& path) {
    spdlog::info("AutoPlayer: tapping {}", path);
    script.TapElement(path);
    nextFrame_ = engine::Time::frameCount() + kThinkFrames;
    ++taps_;
}

// The order matters only at the end: the HUD is reached when no prize screen is on top, so a visit
// never starts over an open one.
bool PrizePlayer::Step(engine::ScriptedInput& script, engine::Random& random, float watchChance) {
    if (PlayBoard(script, random, watchChance)) return true;
    if (PlayShop(script)) return true;
    if (PlayRedeem(script, random)) return true;
    return OpenFromHud(script);
}

bool PrizePlayer::PlayBoard(engine::ScriptedInput& script, engine::Random& random,
                            float watchChance) {
    auto* board = dynamic_cast<WinBigPrizesPanel*>(TopPopUp(WinBigPrizesPanel::kTypeName));
    if (!board) return false;
    // Returning true while waiting keeps the step claimed, so nothing else is tapped during the
    // animation, the pause or unfinished input.
    if (board->BubbleIsPlaying || Thinking() || !script.idle()) return true;
    // With three taps per visit, bubbles can be popped at counts 0 and 1, which leaves the third
    // tap for going back. The random draw comes last, so it is spent only when a bubble could be
    // popped, and a failed draw leaves the board at once.
    if (taps_ < kTapsPerVisit - 1 && ServerConfigCalc::IsCanGetFragment() &&
        random.Range(0.0f, 1.0f) < watchChance) {
        std::vector<std::string> shown;
        // The object's name becomes part of the tapped path, so null entries and inactive bubbles
        // are left out.
        for (const auto& bubble : board->UIBubbleRewardList)
            if (bubble && bubble->gameObject()->activeInHierarchy())
                shown.push_back(bubble->gameObject()->name());
        if (!shown.empty()) {
            // The index is valid because the list is not empty and the code counts on the integer
            // Range leaving out its upper bound.
            const auto pick =
                shown[static_cast<std::size_t>(random.Range(0, static_cast<int>(shown.size())))];
            Tap(script, std::string(kBoard) + "Bottom/Content/" + pick + "/VideoBtn");
            return true;
        }
    }
    Tap(script, std::string(kBoard) + "BackBtn");
    return true;
}

bool PrizePlayer::PlayShop(engine::ScriptedInput& script) {
    auto* shop = dynamic_cast<ExchangeShopPanel*>(TopPopUp(ExchangeShopPanel::kTypeName));
    if (!shop) return false;
    if (Thinking() || !script.idle()) return true;
    // Affordability is checked again before each purchase, so buying stops early when the coins or
    // the exchanges run out.
    if (taps_ < kTapsPerVisit && shop->Order.IsWindowOpen() && CanBuy()) {
        // The money exchange while one is left, else the fragment exchange.
        const DataMgr* data = DataMgr::GetInstance();
        const NetInfoMgr* net = NetInfoMgr::GetInstance();
        const int moneyLimit =
            ConfigRead::Int(net->InitData.store_dollar_limit, "store_dollar_limit").value_or(0);
        // With a money limit of 2, a count of 1 picks money and a count of 2 picks the fragment,
        // which must still be available because CanBuy has just returned true.
        const bool money = data->GetClickExchangeMoneyCount() < moneyLimit;
        Tap(script, std::string(kShop) + (money ? "Money" : "Fragment") + "/ExchangeBtn");
        return true;
    }
    Tap(script, std::string(kShop) + "NoThankBtn");
    return true;
}

bool PrizePlayer::PlayRedeem(engine::ScriptedInput& script, engine::Random& random) {
    if (!TopPopUp("RedeemPanel")) return false;
    if (Thinking() || !script.idle()) return true;
    // The first tap looks at one option and the next one closes the screen.
    if (taps_ < 1) {
        static constexpr const char* kOptions[] = {"Amazon", "Amazon2", "PayPal"};
        Tap(script, std::string(kRedeem) + "Content/" + kOptions[random.Range(0, 3)]);
        return true;
    }
    Tap(script, std::string(kRedeem) + "CloseBtn");
    return true;
}

bool PrizePlayer::OpenFromHud(engine::ScriptedInput& script) {
    if (!autoplay::HudVisitDue(lastVisit_, kVisitEverySeconds, script)) return false;
    const char* button = nullptr;
    // An affordable shop comes before the rotation. Otherwise the redeem screen is chosen when
    // visits is 2, 5, 8 and so on, and the board in between while fragments can be had.
    if (VisibleAt(std::string(kHud) + "SpecialStoreBtn") && CanBuy())
        button = "SpecialStoreBtn";
    else if (visits % 3 == 2)
        button = "RedeemBtn";
    else if (ServerConfigCalc::IsCanGetFragment())
        button = "PhoneFragmentBtn";
    // The time is noted even when no button fits, so the next attempt is measured from this one.
    lastVisit_ = static_cast<float>(engine::Time::time());
    if (!button) return false;
    ++visits;
    taps_ = 0;
    Tap(script, std::string(kHud) + button);
    // Tap has counted the HUD button itself. Without this reset the redeem screen would start at 1
    // and close without looking at an option.
    taps_ = 0;
    return true;
}
