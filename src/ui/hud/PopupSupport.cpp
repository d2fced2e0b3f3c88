/*
 * Gives the reward pop-ups common ways to find template parts, pulse a button, start a video and
 * pay out. An absent ad or network manager is tolerated and ends in false, a log line or no
 * action. A payout only starts a flight here: the balance and the run statistics change later, in
 * the callback handed to the flight overlay.
 */
#include "ui/hud/PopupSupport.h"

#include <spdlog/spdlog.h>

#include "ads/ADManager.h"
#include "audio/MusicMgr.h"
#include "core/GameSeams.h"
#include "core/RunStats.h"
#include "data/DataMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "server/NetInfoMgr.h"

namespace popup {

namespace {
// Pop-up rewards fly as six icons (rate 2), obstacle rewards as three.
constexpr int kPopupFlightRate = 2;
}  // namespace

void ButtonSound() {
    MusicMgr::GetInstance()->PlayEffect(MusicType::UIMusic::UIButton);
}

bool NtSwitchHas(char c) {
    const NetInfoMgr* net = NetInfoMgr::PeekInstance();
    if (!net || !net->NetServerData.nt_switch) return false;
    return net->NetServerData.nt_switch->find(c) != std::string::npos;
}

engine::Text* TextAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root ? root->Find(path) : nullptr;
    engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
    if (!t) spdlog::warn("pop-up: no text at {}", path);
    return t;
}

engine::Image* ImageAt(engine::GameObject* root, const char* path) {
    engine::GameObject* go = root ? root->Find(path) : nullptr;
    engine::Image* i = go ? go->GetComponent<engine::Image>() : nullptr;
    if (!i) spdlog::warn("pop-up: no image at {}", path);
    return i;
}

engine::TweenPtr MakePulse(engine::GameObject* button) {
    if (!button) return nullptr;
    engine::TweenPtr pulse = engine::DOScale(button->transform(), 1.2f, 0.3f);
    pulse->SetLoops(-1, engine::LoopType::Yoyo);
    // Held until PlayPulse starts it, so a panel can build the pulse once in Awake and reuse it at
    // each showing.
    pulse->Pause();
    return pulse;
}

void PlayPulse(const engine::TweenPtr& pulse, engine::GameObject* button) {
    // A panel may pause the pulse midway when it hides, which leaves the button anywhere between
    // scale 1 and 1.2.
    if (button) button->transform().setLocalScale(glm::vec3(1.0f));
    if (pulse) {
        pulse->Restart();
        pulse->Play();
    }
}

void PlayVideo(std::function<void()> onReward, const std::string& index) {
    if (ADManager* ads = ADManager::Instance()) {
        ads->playRewardVideo(std::move(onReward), index);
    } else {
        spdlog::warn("pop-up: advertising is off; video {} not played", index);
    }
}

void Decline() {
    if (ADManager* ads = ADManager::Instance()) ads->noPlayAd1();
}

void FlyCoins(engine::GameObject* from, const engine::BigInteger& coins,
              const std::string& source) {
    // The amount and source are copied into the callback because it runs after this call has
    // returned, when the pop-up may already be closed. The overlay launches 3 * rate icons, so
    // rate 2 gives six.
    GameSeams::Get().popupFlights->SetRewardEffectFromUi(
        ObstacleType::CoinObstacle, from, kPopupFlightRate, [coins, source] {
            DataMgr::GetInstance()->AlterUserCoinValue(coins);
            if (RunStats* stats = RunStats::PeekInstance()) stats->OnCoinsEarned(source, coins);
        });
}

void FlyMoney(engine::GameObject* from, float money, const std::string& source) {
    GameSeams::Get().popupFlights->SetRewardEffectFromUi(
        ObstacleType::MoneyObstacle, from, kPopupFlightRate, [money, source] {
            DataMgr::GetInstance()->AlterUserMoneyValue(money);
            if (RunStats* stats = RunStats::PeekInstance()) stats->OnMoneyEarned(source, money);
        });
}

}  // namespace popup
