#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/scene/Object.h"

namespace engine {

class Scene;
class GameObject;
class Text;

/// How the simulated ad network behaves.
struct SimulatedAdConfig {
    double fillRate = 1.0;                  ///< chance (0..1) that a finished load has an ad
    double loadFailureRate = 0.0;           ///< chance (0..1) that a load fails outright
    double playFailureRate = 0.0;           ///< chance (0..1) that a shown ad fails to play
    float loadSeconds = 2.0f;               ///< how long a load takes
    float videoSeconds = 15.0f;             ///< length of a rewarded video
    float interstitialCloseSeconds = 3.0f;  ///< an interstitial can be closed after this long
    std::uint64_t seed = 1;                 ///< seed of the network's own draws
    bool testAds = true;                    ///< adverts carry a "TEST AD" label
    /// Templates of the two full-screen adverts (a root with a Canvas on top of the game's).
    std::string videoTemplate = "Ads/SimulatedVideo";
    std::string interstitialTemplate = "Ads/SimulatedInterstitial";
};

/// The desktop's and headless runs' ad network. Loads take loadSeconds and then fill at
/// fillRate (or fail at loadFailureRate); a shown ad is a full-screen advert of ours on its
/// own canvas above the game. A rewarded video counts down videoSeconds and pays only when
/// watched to the end; its close button closes it at any time, early without the reward. An
/// interstitial is a card whose close button appears after interstitialCloseSeconds. While an
/// ad shows, the app is in the background as with a real ad: the pause handler hears it, and
/// game time stands still (the countdown runs on unscaled time, which headless is simulated,
/// so a 15 s video costs no wall time). An ad nobody closes closes itself, as watched, a
/// minute after its countdown (so an unattended headless run cannot hang).
class SimulatedAdNetwork final : public AdNetwork {
  public:
    SimulatedAdNetwork(Scene& scene, SimulatedAdConfig config);
    ~SimulatedAdNetwork() override;

    void setChannel(const std::string& channel) override;
    void setSubChannel(const std::string& subChannel) override;
    void setDebugLog(bool on) override { debugLog_ = on; }
    void init(const std::string& appId, const std::string& appKey,
              AdInitListener* listener) override;

    void setRewardedVideoListener(RewardedVideoListener* listener) override { video_ = listener; }
    void loadRewardedVideo(const std::string& placement, const AdExtra& extra) override;
    bool isRewardedVideoReady(const std::string& placement) const override;
    void showRewardedVideo(const std::string& placement) override;

    void setInterstitialListener(InterstitialListener* listener) override { inter_ = listener; }
    void loadInterstitial(const std::string& placement, const AdExtra& extra) override;
    bool isInterstitialReady(const std::string& placement) const override;
    void showInterstitial(const std::string& placement) override;

    void update(float unscaledSeconds) override;

    /// Seconds an ad may stay on screen past its countdown before it closes itself.
    static constexpr float kUnattendedSeconds = 60.0f;

    /// Whether an advert is on screen, and which kind.
    bool showing() const { return show_.kind != Kind::None; }
    bool showingVideo() const { return show_.kind == Kind::Video; }
    /// Closes the advert on screen as its close button does (nothing when none shows or the
    /// interstitial's button is not up yet).
    void close();
    /// Whether the video on screen has played to its end (its reward is earned).
    bool watched() const { return show_.watched; }
    /// Whether the advert on screen can be closed now (a video always, an interstitial after
    /// its wait).
    bool closable() const {
        return showingVideo() || (showing() && show_.elapsed >= config_.interstitialCloseSeconds);
    }
    const SimulatedAdConfig& config() const { return config_; }
    /// Seconds the advert on screen has been showing.
    float showingSeconds() const { return show_.elapsed; }
    /// The advert's scene object (null when none shows).
    GameObject* advert() const { return show_.overlay.get(); }

  private:
    enum class Kind { None, Video, Interstitial };
    enum class LoadState { Idle, Loading, Ready };
    struct Slot {
        LoadState state = LoadState::Idle;
        float timer = 0.0f;
        std::string placement;
    };
    struct Showing {
        Kind kind = Kind::None;
        std::string placement;
        AdInfo info;
        float elapsed = 0.0f;
        bool watched = false;  ///< the video reached its end
        float savedTimeScale = 1.0f;
        Ref<GameObject> overlay;
        Ref<Text> countdown;
        Ref<GameObject> closeButton;
    };

    void startLoad(Slot& slot, const std::string& placement, const char* what);
    void finishLoad(Kind kind);
    void beginShow(Kind kind, const std::string& placement);
    void refreshAdvert();
    void post(std::function<void()> callback) { queue_.push_back(std::move(callback)); }
    bool roll(double chance);

    Scene& scene_;
    SimulatedAdConfig config_;
    std::mt19937_64 random_;
    bool debugLog_ = false;
    RewardedVideoListener* video_ = nullptr;
    InterstitialListener* inter_ = nullptr;
    Slot videoSlot_;
    Slot interSlot_;
    Showing show_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace engine
