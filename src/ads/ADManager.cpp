/*
 * Drives rewarded videos and interstitials through the scene's ad network. Enabling the component
 * makes it the instance the listeners report to, then initialises the network and starts both
 * loads. A video request stores its offer index and callback; the close report later runs that
 * callback, resets a decline counter and loads the next video. Interstitials start from two
 * persisted counters or from the return to the game, and share one coroutine, with canInter,
 * canShowInter and alreadyShow holding requests back. Configuration is read at the moment of use,
 * so a missing value means a zero pause or no action.
 */
#include "ads/ADManager.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

#include "ads/ATCallbackListener.h"
#include "ads/InitListener.h"
#include "ads/InterstitalCallback.h"
#include "core/ConstantConfiguration.h"
#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/RunStats.h"
#include "data/DataMgr.h"
#include "engine/ads/AdServices.h"
#include "engine/host/AndroidHost.h"
#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"
#include "server/PostEventScript.h"

using CC = ConstantConfiguration;

namespace {

// Routines stopped by name.
constexpr const char* kFailPause = "AdFailPause";
constexpr const char* kInterReload = "InterReload";
constexpr const char* kInterFreqPause = "InterFreqPause";
constexpr const char* kInterRoutine = "InterRoutine";

engine::Ref<ADManager> g_instance;

// Null while no NetInfoMgr exists; the two readers below turn that into an empty optional, the
// same shape callers handle for an unusable value.
const ServerData* Config() {
    NetInfoMgr* net = NetInfoMgr::PeekInstance();
    return net ? &net->NetServerData : nullptr;
}

std::optional<float> ConfigFloat(std::optional<std::string> ServerData::*member, const char* name) {
    const ServerData* c = Config();
    return c ? ConfigRead::Float(c->*member, name) : std::nullopt;
}

std::optional<int> ConfigInt(std::optional<std::string> ServerData::*member, const char* name) {
    const ServerData* c = Config();
    return c ? ConfigRead::Int(c->*member, name) : std::nullopt;
}

RunStats* Stats() {
    return RunStats::PeekInstance();
}

}  // namespace

ADManager* ADManager::Instance() {
    return g_instance.get();
}

// Looked up on each call instead of cached; callers must handle null, which leaves a warning in
// the log.
engine::AdNetwork* ADManager::Network() const {
    engine::AdServices* services = scene().GetSystem<engine::AdServices>();
    if (!services) {
        spdlog::warn("ADManager: the scene has no ad network");
        return nullptr;
    }
    return &services->network();
}

engine::Attribution* ADManager::AttributionService() const {
    engine::AdServices* services = scene().GetSystem<engine::AdServices>();
    return services ? &services->attribution() : nullptr;
}

void ADManager::Post(const std::string& id, std::optional<std::string> p1) const {
    if (PostEventScript* reporter = PostEventScript::Instance()) reporter->SendEvent(id, p1);
}

// The placement ids must be in place before OnEnable, whose preloads pass them to the network.
void ADManager::Awake() {
    const engine::Settings& s = GameSettings::Get();
    isTest = s.isTest;
    rewardVideoId1 = s.rewardedPlacementId;
    interstitial1 = s.interstitialPlacementId;
}

void ADManager::OnEnable() {
    spdlog::info("ad awake");
    // Set before the network is touched, because the listeners find the manager through Instance()
    // and a report arriving earlier would be dropped.
    g_instance = this;
    engine::AdNetwork* net = Network();
    if (!net) return;
    const engine::Settings& s = GameSettings::Get();
    net->setChannel(s.adChannel);
    net->setSubChannel(s.adSubChannel);
    net->setDebugLog(true);
    // The network gets a raw pointer, so the member keeps the listener alive; enabling again
    // reuses it.
    if (!initCallBack) initCallBack = std::make_shared<InitListener>();
    net->init(s.adAppId, s.adAppKey, initCallBack.get());
    loadVideo();
    loadInterstital();
}

void ADManager::OnDestroy() {
    engine::AdServices* services = scene().GetSystem<engine::AdServices>();
    if (!services) return;
    // The listeners die with this component: the network must not call them afterwards.
    if (videoCallback) services->network().setRewardedVideoListener(nullptr);
    if (interstitalCallback) services->network().setInterstitialListener(nullptr);
}

// ---- rewarded video ----

void ADManager::loadVideo(int) {
    engine::AdNetwork* net = Network();
    if (!net) return;
    // Created and registered once, ahead of the first load, so that load's result already has a
    // receiver.
    if (!videoCallback) {
        videoCallback = std::make_shared<ATCallbackListener>();
        net->setRewardedVideoListener(videoCallback.get());
    }
    Post(CC::EventVideoLoadRequested);
    net->loadRewardedVideo(rewardVideoId1, {{"UserId", ""}, {"UserExtraData", ""}});
}

void ADManager::playRewardVideo(std::function<void()> callBack, const std::string& index) {
    if (RunStats* stats = Stats()) stats->OnVideoRequested(index);
    // Test mode pays at once and leaves ad_index and callBackAction untouched, since no close
    // report will follow to use them.
    if (isTest) {
        if (RunStats* stats = Stats()) stats->OnVideoRewarded(index);
        if (callBack) callBack();
        return;
    }
    ad_index = index;
    Post(CC::EventVideoRequested, index);
    callBackAction = std::move(callBack);
    // A load or a failure pause is still outstanding here, so the player gets the tip without
    // another load being requested.
    if (!needPlay) {
        GameMgr::GetInstance()->ShowTip(kNoAdsTip);
        return;
    }
    engine::AdNetwork* net = Network();
    if (net && net->isRewardedVideoReady(rewardVideoId1)) {
        Post(CC::EventVideoShown, index);
        showVideo();
        return;
    }
    GameMgr::GetInstance()->ShowTip(kNoAdsTip);
    needPlay = false;
    // A pause left from an earlier failure would set needPlay again before the load below has
    // answered.
    StopCoroutine(kFailPause);
    loadVideo();
}

void ADManager::showVideo() {
    if (engine::AdNetwork* net = Network()) net->showRewardedVideo(rewardVideoId1);
}

void ADManager::loadSuccess() {
    needPlay = true;
    Post(CC::EventVideoLoaded);
    StopCoroutine(kFailPause);
}

// Schedules the end of the block but does not reload; the next request that finds no video ready
// does that. Without ad_fail_interval the pause is 0 seconds.
void ADManager::loadFail(const std::string& err) {
    spdlog::info("ADManager: video load failed ({})", err);
    Post(CC::EventVideoLoadFailed);
    const float pause = ConfigFloat(&ServerData::ad_fail_interval, "ad_fail_interval").value_or(0);
    Invoke(kFailPause, pause, [this] { needPlay = true; });
}

void ADManager::OnVideoPlayStart(const engine::AdInfo& info) {
    if (RunStats* stats = Stats()) stats->OnVideoShown(ad_index);
    if (DataMgr* data = DataMgr::PeekInstance()) data->AdEnterAppBackGround = true;
    nitroToastShown_ = false;
    engine::AndroidHost& host = engine::AndroidHost::Current();
    if (!host.IsAndroid()) return;
    const ServerData* c = Config();
    if (!c || !c->nitro_placement_id) return;
    for (const std::string& piece : ConfigRead::Split(*c->nitro_placement_id, ',')) {
        // The id must equal a whole piece: with "12,34", source 34 matches the second piece, while
        // source 3 matches none.
        if (piece == std::to_string(info.adSourceId)) {
            host.Call("showMyToast", kNitroToast);
            nitroToastShown_ = true;
            break;
        }
    }
}

void ADManager::OnVideoPlayFail() {
    Post(CC::EventVideoPlayFailed);
}

// The close report decides the payout: without a reward the counters and the stored action are
// left alone, but the next video is loaded either way.
void ADManager::OnVideoClosed(bool isReward) {
    if (isReward) {
        // Starting from -1 gives one decline of grace: with inter_count 3, declines then store 0,
        // 1, 2, 3 and the fourth reaches the threshold, against the third when starting from 0.
        if (ad_index == "10" || ad_index == "11" || ad_index == "12")
            engine::PlayerPrefs::SetInt(CC::count_n, -1);
        else if (ad_index == "13" || ad_index == "14")
            engine::PlayerPrefs::SetInt(CC::count_m, -1);
        if (RunStats* stats = Stats()) stats->OnVideoRewarded(ad_index);
        // A copy: the action may start another request, which replaces the stored one.
        const std::function<void()> action = callBackAction;
        if (action) action();
    }
    loadVideo();
    CountAttribution();
}

// Division drops the partial hour: 5400 seconds apart gives 1, and 3599 gives 0. The absolute
// value keeps a clock set back before initTime from yielding a negative age.
std::optional<long long> ADManager::HoursSince(const std::string& initTime, std::int64_t now) {
    const std::optional<std::time_t> start = engine::ParseDateTime(initTime);
    if (!start) return std::nullopt;
    return std::llabs(static_cast<long long>(now) - static_cast<long long>(*start)) / 3600;
}

void ADManager::CountAttribution() {
    // The window counts every whole hour since the first login, days included, so players
    // more than a day in no longer count.
    const std::string initTime = engine::PlayerPrefs::GetString(CC::init_time);
    const auto hours = HoursSince(initTime, scene().wallClock().NowUnixSeconds());
    if (!hours) {
        spdlog::info("ADManager: no first-login time; the video is not counted for attribution");
        return;
    }
    const auto window = ConfigInt(&ServerData::ga_event_hour, "ga_event_hour");
    // The limit is exclusive: with ga_event_hour 24, a video at 23 h 59 min counts as hour 23, and
    // one at 24 h does not count. A missing window counts nothing.
    if (!window || *hours >= *window) return;
    const int count = engine::PlayerPrefs::GetInt(CC::ad_reward_count) + 1;
    engine::PlayerPrefs::SetInt(CC::ad_reward_count, count);
    const auto target = ConfigInt(&ServerData::ga_event_count, "ga_event_count");
    // Equality rather than "at least" keeps later videos from repeating the event: with a target
    // of 5, the fifth sends it and the sixth does not.
    if (target && count == *target) {
        if (engine::Attribution* attribution = AttributionService())
            attribution->trackEvent(GameSettings::Get().attributionEventName, {});
    }
}

// ---- interstitials ----

void ADManager::loadInterstital() {
    Post(CC::EventInterstitialLoadRequested);
    engine::AdNetwork* net = Network();
    if (!net) return;
    if (!interstitalCallback) {
        interstitalCallback = std::make_shared<InterstitalCallback>();
        net->setInterstitialListener(interstitalCallback.get());
    }
    net->loadInterstitial(interstitial1, {});
}

void ADManager::showInterstital1() {
    if (engine::AdNetwork* net = Network()) net->showInterstitial(interstitial1);
}

// The count is saved before the tests, so declines made during a pause or a running request still
// add up. Because the test is "at least", the first decline after the block can trigger the
// interstitial.
void ADManager::noPlayAd1() {
    if (RunStats* stats = Stats()) stats->OnDecline();
    if (isTest) return;
    const int n = engine::PlayerPrefs::GetInt(CC::count_n) + 1;
    engine::PlayerPrefs::SetInt(CC::count_n, n);
    const auto needed = ConfigInt(&ServerData::inter_count, "inter_count");
    if (!needed || n < *needed || !canShowInter) return;
    if (alreadyShow) return;
    alreadyShow = true;
    noPlayAdType = 1;
    StartInterstitial();
}

void ADManager::noPlayAd2() {
    if (isTest) return;
    const int n = engine::PlayerPrefs::GetInt(CC::count_m) + 1;
    engine::PlayerPrefs::SetInt(CC::count_m, n);
    const auto needed = ConfigInt(&ServerData::inter_count, "inter_count");
    if (!needed || n < *needed) return;
    if (alreadyShow) return;
    alreadyShow = true;
    noPlayAdType = 2;
    StartInterstitial();
}

void ADManager::ShowInterStitialAd() {
    if (!isActiveAndEnabled()) {
        spdlog::info("ADManager: advertising is off; no interstitial for the return");
        return;
    }
    // Logged and settled as the return schedule's, not as a decline-triggered one.
    noPlayAdType = 2;
    StartInterstitial();
}

void ADManager::StartInterstitial() {
    StartCoroutine(kInterRoutine, InterstitialRoutine());
}

// Leaves at once while a reload is pending. With an ad ready it waits inter_delay seconds, during
// which alreadyShow stays set and further declines only count; otherwise it blocks requests and
// reloads.
engine::Routine ADManager::InterstitialRoutine() {
    if (!canInter) co_return;
    Post(CC::EventInterstitialRequested, std::to_string(noPlayAdType));
    engine::AdNetwork* net = Network();
    if (net && net->isInterstitialReady(interstitial1)) {
        const float delay = ConfigFloat(&ServerData::inter_delay, "inter_delay").value_or(0.0f);
        co_await engine::WaitForSeconds{delay};
        alreadyShow = false;
        Post(CC::EventInterstitialShown, std::to_string(noPlayAdType));
        showInterstital1();
        co_return;
    }
    canInter = false;
    alreadyShow = false;
    // alreadyShow is cleared again here because a decline during the wait sets it, and the routine
    // then leaves at the canInter test without clearing it. The timer is armed before the load so
    // that OnInterstitialLoaded can cancel it.
    Invoke(kInterReload, kInterReloadSeconds, [this] {
        canInter = true;
        alreadyShow = false;
    });
    loadInterstital();
}

// Ends the reload block early: an ad arriving after 2 seconds reopens requests without waiting out
// the 5.
void ADManager::OnInterstitialLoaded() {
    canInter = true;
    alreadyShow = false;
    StopCoroutine(kInterReload);
    Post(CC::EventInterstitialLoaded);
}

void ADManager::OnInterstitialShown() {
    if (RunStats* stats = Stats()) stats->OnInterstitialShown();
    if (DataMgr* data = DataMgr::PeekInstance()) data->AdEnterAppBackGround = true;
}

// noPlayAdType still names the schedule that asked, which picks the counter to restart. Only type
// 1 starts the inter_freq pause; with inter_freq 30, declines in those 30 seconds count but show
// nothing.
void ADManager::OnInterstitialClosed() {
    if (noPlayAdType == 1) {
        canShowInter = false;
        const float pause = ConfigFloat(&ServerData::inter_freq, "inter_freq").value_or(0.0f);
        Invoke(kInterFreqPause, pause, [this] { canShowInter = true; });
        engine::PlayerPrefs::SetInt(CC::count_n, 0);
    } else {
        engine::PlayerPrefs::SetInt(CC::count_m, 0);
    }
    // The next one is loaded now (this posts 9103), so a later request finds one ready.
    loadInterstital();
}
