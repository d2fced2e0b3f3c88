/*
 * Acts out an ad network with timers, seeded random draws and an advert built in the scene. A load
 * takes its slot from Idle through Loading to Ready; a show spends the ready slot and fills show_,
 * which update() ages until close() clears it. Outcomes reach the listeners through queue_, which
 * update() empties at its end, so no listener is called from inside a load or show call. Both
 * kinds share show_, so one advert shows at a time. update() needs unscaled seconds, because a
 * show sets the scene's time scale to 0.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Error codes of the simulated network, in the style of a mediation SDK's.
constexpr const char* kNoFill = "4001";
constexpr const char* kLoadFailed = "2001";
constexpr const char* kPlayFailed = "2003";
constexpr const char* kNotReady = "4006";

// The ad sources the simulated mediation "fills" from.
constexpr int kSourceIds[] = {6, 15, 28};
// Matched by index with kSourceIds; beginShow() draws an index from 0 to 2, so the arrays and that
// range must change together.
constexpr const char* kSourceNames[] = {"SimAds", "SimVideo", "SimPlay"};

}  // namespace

// random_ is seeded from config_, not from the moved-from parameter; this relies on config_ being
// declared before random_.
SimulatedAdNetwork::SimulatedAdNetwork(Scene& scene, SimulatedAdConfig config)
    : scene_(scene), config_(std::move(config)), random_(config_.seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::setChannel(const std::string& channel) {
    if (debugLog_) spdlog::debug("simulated ads: channel {}", channel);
}

void SimulatedAdNetwork::setSubChannel(const std::string& subChannel) {
    if (debugLog_) spdlog::debug("simulated ads: sub-channel {}", subChannel);
}

void SimulatedAdNetwork::init(const std::string& appId, const std::string& appKey,
                              AdInitListener* listener) {
    const bool ok = !appId.empty() && !appKey.empty();
    spdlog::info("simulated ads: init app {} ({})", appId, ok ? "ok" : "missing id or key");
    post([listener, ok] {
        if (!listener) return;
        if (ok)
            listener->initSuccess();
        else
            listener->initFail("app id or app key missing");
    });
}

// Draws lie in [0, 1) and the test is strict, so a chance of 0 never passes and 1 always does.
// Each call uses up a draw even then, so adding or reordering calls changes what a given seed
// produces.
bool SimulatedAdNetwork::roll(double chance) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < chance;
}

void SimulatedAdNetwork::startLoad(Slot& slot, const std::string& placement, const char* what) {
    slot.placement = placement;
    // A load already running keeps its timer but takes the new placement, so one callback answers
    // both requests.
    if (slot.state == LoadState::Loading) return;
    if (slot.state == LoadState::Ready) {
        // Already loaded: the network answers at once that it is.
        slot.timer = 0.0f;
    } else {
        slot.timer = config_.loadSeconds;
    }
    slot.state = LoadState::Loading;
    if (debugLog_) spdlog::debug("simulated ads: loading {} {}", what, placement);
}

void SimulatedAdNetwork::loadRewardedVideo(const std::string& placement, const AdExtra&) {
    startLoad(videoSlot_, placement, "video");
}

void SimulatedAdNetwork::loadInterstitial(const std::string& placement, const AdExtra&) {
    startLoad(interSlot_, placement, "interstitial");
}

bool SimulatedAdNetwork::isRewardedVideoReady(const std::string& placement) const {
    return videoSlot_.state == LoadState::Ready && videoSlot_.placement == placement;
}

bool SimulatedAdNetwork::isInterstitialReady(const std::string& placement) const {
    return interSlot_.state == LoadState::Ready && interSlot_.placement == placement;
}

// Draws the outcome of a finished load: failure first, then fill only if it did not fail. With
// loadFailureRate 0.1 and fillRate 0.8, 10% fail, 18% find no ad (0.9 * 0.2) and 72% become ready.
// A null code marks success.
void SimulatedAdNetwork::finishLoad(Kind kind) {
    Slot& slot = kind == Kind::Video ? videoSlot_ : interSlot_;
    const std::string placement = slot.placement;
    const char* code = nullptr;
    const char* message = nullptr;
    if (roll(config_.loadFailureRate)) {
        code = kLoadFailed;
        message = "simulated load failure";
    } else if (!roll(config_.fillRate)) {
        code = kNoFill;
        message = "no fill";
    }
    slot.state = code ? LoadState::Idle : LoadState::Ready;
    if (kind == Kind::Video) {
        // The placement is captured by value, since the slot may be given another before delivery.
        // code and message point to string literals, which outlive the queue. video_ is read on
        // delivery, so the listener set at that moment gets the answer.
        post([this, placement, code, message] {
            if (!video_) return;
            if (code)
                video_->onRewardedVideoAdLoadFail(placement, code, message);
            else
                video_->onRewardedVideoAdLoaded(placement);
        });
    } else {
        post([this, placement, code, message] {
            if (!inter_) return;
            if (code)
                inter_->onInterstitialAdLoadFail(placement, code, message);
            else
                inter_->onInterstitialAdLoad(placement);
        });
    }
}

void SimulatedAdNetwork::showRewardedVideo(const std::string& placement) {
    // A refusal here leaves a ready ad in its slot; only a show that gets past this test spends
    // it.
    if (showing() || !isRewardedVideoReady(placement)) {
        post([this, placement] {
            if (video_) video_->onRewardedVideoAdPlayFail(placement, kNotReady, "no video ready");
        });
        return;
    }
    videoSlot_.state = LoadState::Idle;  // the loaded ad is spent, shown or not
    if (roll(config_.playFailureRate)) {
        post([this, placement] {
            if (video_)
                video_->onRewardedVideoAdPlayFail(placement, kPlayFailed, "simulated play failure");
        });
        return;
    }
    beginShow(Kind::Video, placement);
}

void SimulatedAdNetwork::showInterstitial(const std::string& placement) {
    if (showing() || !isInterstitialReady(placement)) {
        post([this, placement] {
            if (inter_) inter_->onInterstitialAdFailedToShow(placement);
        });
        return;
    }
    interSlot_.state = LoadState::Idle;
    if (roll(config_.playFailureRate)) {
        post([this, placement] {
            if (inter_) inter_->onInterstitialAdFailedToShow(placement);
        });
        return;
    }
    beginShow(Kind::Interstitial, placement);
}

// Puts the advert on screen and stops game time. Callers have checked that nothing is showing,
// which matters for savedTimeScale: a second show would save the 0 set here, and close() would
// then leave the game frozen.
void SimulatedAdNetwork::beginShow(Kind kind, const std::string& placement) {
    const std::size_t source = std::uniform_int_distribution<std::size_t>(0, 2)(random_);
    show_ = Showing{};
    show_.kind = kind;
    show_.placement = placement;
    show_.info = AdInfo{kSourceIds[source], kSourceNames[source]};
    // The ad takes the screen: the game stands still behind it until it is closed.
    show_.savedTimeScale = scene_.time().timeScale;
    scene_.time().timeScale = 0.0f;

    const std::string& path =
        kind == Kind::Video ? config_.videoTemplate : config_.interstitialTemplate;
    // Without the template the object references stay null and the show still runs on its timers,
    // so the start, reward and close callbacks arrive as usual.
    if (GameObject* overlay = scene_.Instantiate(path)) {
        show_.overlay = overlay;
        if (GameObject* label = overlay->Find("Content/Countdown"))
            show_.countdown = label->GetComponent<Text>();
        if (GameObject* test = overlay->Find("Content/TestLabel")) test->SetActive(config_.testAds);
        if (GameObject* button = overlay->Find("CloseBtn")) {
            show_.closeButton = button;
            if (Button* b = button->GetComponent<Button>()) {
                b->onClick.RemoveAllListeners();
                b->onClick.AddListener([this] { close(); });
            }
        }
    } else {
        spdlog::warn("simulated ads: no advert template {}; the ad plays unseen", path);
    }
    spdlog::info("simulated ads: {} {} starts", kind == Kind::Video ? "video" : "interstitial",
                 placement);
    const AdInfo info = show_.info;
    if (kind == Kind::Video) {
        post([this, placement, info] {
            if (video_) video_->onRewardedVideoAdPlayStart(placement, info);
        });
    } else {
        post([this, placement, info] {
            if (inter_) inter_->onInterstitialAdShow(placement, info);
        });
    }
    // Posted after the start callback, so the listener hears of the start before the app pauses;
    // close() likewise posts the resume before the closed callback.
    post([this] { notifyAppPause(true); });
    refreshAdvert();
}

void SimulatedAdNetwork::refreshAdvert() {
    if (!showing()) return;
    const bool video = show_.kind == Kind::Video;
    const float length = video ? config_.videoSeconds : config_.interstitialCloseSeconds;
    // Rounds up, so the count reaches 0 only when the wait is over: 14.2 s into a 15 s video, 0.8
    // is left and reads 1. The clamp holds it at 0 past the end, where an interstitial's button
    // needs left == 0 to stay up.
    const int left = static_cast<int>(std::ceil(std::max(0.0f, length - show_.elapsed)));
    if (Text* t = show_.countdown.get()) {
        if (video)
            t->text = show_.watched ? "Reward earned! Close the video to collect it."
                                    : fmt::format("Reward in {} s", left);
        else
            t->text = left > 0 ? fmt::format("You can close this in {} s", left) : "";
    }
    // A video can be closed at any time (early: no reward); an interstitial after its wait.
    if (GameObject* button = show_.closeButton.get()) button->SetActive(video || left == 0);
}

void SimulatedAdNetwork::close() {
    if (!showing()) return;
    const bool video = show_.kind == Kind::Video;
    if (!video && show_.elapsed < config_.interstitialCloseSeconds) return;
    // Copied out before show_ is reset below, since the callbacks run later, when show_ may
    // already describe another advert.
    const std::string placement = show_.placement;
    const AdInfo info = show_.info;
    const bool reward = show_.watched;
    if (GameObject* overlay = show_.overlay.get()) scene_.Destroy(overlay);
    scene_.time().timeScale = show_.savedTimeScale;
    show_ = Showing{};
    spdlog::info("simulated ads: {} {} closed{}", video ? "video" : "interstitial", placement,
                 video ? (reward ? " after the reward" : " early, no reward") : "");
    post([this] { notifyAppPause(false); });
    if (video) {
        post([this, placement, reward, info] {
            if (video_) video_->onRewardedVideoAdPlayClosed(placement, reward, info);
        });
    } else {
        post([this, placement, info] {
            if (inter_) inter_->onInterstitialAdClose(placement, info);
        });
    }
}

void SimulatedAdNetwork::update(float unscaledSeconds) {
    for (Kind kind : {Kind::Video, Kind::Interstitial}) {
        Slot& slot = kind == Kind::Video ? videoSlot_ : interSlot_;
        if (slot.state != LoadState::Loading) continue;
        slot.timer -= unscaledSeconds;
        if (slot.timer <= 0.0f) finishLoad(kind);
    }
    if (showing()) {
        show_.elapsed += unscaledSeconds;
        const bool video = show_.kind == Kind::Video;
        const float length = video ? config_.videoSeconds : config_.interstitialCloseSeconds;
        // The watched flag makes this happen once per video. End and reward share one callback, so
        // nothing else in the queue comes between them.
        if (video && !show_.watched && show_.elapsed >= length) {
            show_.watched = true;
            const std::string placement = show_.placement;
            const AdInfo info = show_.info;
            post([this, placement, info] {
                if (!video_) return;
                video_->onRewardedVideoAdPlayEnd(placement, info);
                video_->onReward(placement, info);
            });
        }
        refreshAdvert();
        // With the defaults a video closes itself at 75 s (15 + 60) and an interstitial at 63 s (3
        // + 60). A video is already marked watched by now, as its length has passed.
        if (show_.elapsed >= length + kUnattendedSeconds) {
            spdlog::warn("simulated ads: nobody closed the advert; it closes itself");
            show_.watched = video;
            close();
        }
    }
    // Callbacks posted while delivering wait for the next frame. (An empty deque allocates
    // when made: most frames deliver nothing and make none.)
    if (queue_.empty()) return;
    std::deque<std::function<void()>> due;
    // Swapping leaves queue_ empty, so a callback that posts does not grow the deque being looped
    // over, which would invalidate its iterators.
    due.swap(queue_);
    for (auto& callback : due) callback();
}

}  // namespace engine
