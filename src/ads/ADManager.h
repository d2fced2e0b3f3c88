#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/ClockConfig.h"
#include "engine/scene/Component.h"
#include "ui/hud/RewardVideo.h"

namespace engine {
class AdNetwork;
class Attribution;
struct AdInfo;
}  // namespace engine

class ATCallbackListener;
class InterstitalCallback;
class InitListener;

/// The game's one link to the ad network. Keeps one rewarded video and one interstitial
/// loaded, plays a rewarded video for a panel and calls the panel back only when the video
/// was watched to its reward, and shows interstitials after declined offers (noPlayAd1) and
/// on the return-from-background schedule (ShowInterStitialAd). Every step goes to the event
/// log (9001-9006, 9101-9104). Its object stays disabled until the configuration has
/// arrived; enabling it initialises the network and preloads both ads.
class ADManager : public engine::ComponentT<ADManager>,
                  public ReturnInterstitial,
                  public RewardVideo {
  public:
    static constexpr const char* kTypeName = "ADManager";

    /// The enabled ad manager of the current scene, or null.
    static ADManager* Instance();

    /// Test mode (from the settings): every rewarded-video request succeeds at once without
    /// an ad, and declines count nothing.
    bool isTest = false;
    /// False after a request found no video ready, until one loads or the failure pause ends.
    bool needPlay = true;
    bool isInit = false;                   ///< not read
    std::string rewardVideoId1;            ///< rewarded-video placement (settings)
    std::string interstitial1;             ///< interstitial placement (settings)
    bool isfirst = true;                   ///< not read
    bool isLeave = false;                  ///< cleared by the reward callback; not read
    std::function<void()> callBackAction;  ///< success action of the current request
    std::string ad_index;                  ///< ad index ("10" ... "24") of the current request
    bool canInter = true;                  ///< false while an interstitial reload is pending (5 s)
    bool canShowInter = true;  ///< false during the inter_freq pause after a decline-triggered one
    /// Which schedule asked for the current interstitial: 1 declines, 2 the second counter and
    /// the return from the background.
    int noPlayAdType = 0;
    bool alreadyShow = false;  ///< an interstitial request is in progress

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Posts 9003 and asks the network for a rewarded video (`type` is not read).
    void loadVideo(int type = 0);
    /// Plays a rewarded video for the offer `index`; `callBack` runs once, later, only when
    /// the player watched it to the reward. Without a video: the tip and a reload.
    void playRewardVideo(std::function<void()> callBack, const std::string& index) override;
    void showVideo();
    void loadSuccess();
    void loadFail(const std::string& err);
    /// Posts 9103 and asks the network for an interstitial.
    void loadInterstital();
    void showInterstital1();
    /// A declined, skipped or money-paid video offer: counts towards an interstitial.
    void noPlayAd1();
    /// The same schedule on "count_m" (no pause test); no panel calls it.
    void noPlayAd2();
    /// An interstitial for the return-from-background schedule (no counter). Dropped with a
    /// log line while the manager is off (no configuration yet).
    void ShowInterStitialAd() override;

    // ---- What the listeners report ----
    void OnVideoPlayStart(const engine::AdInfo& info);
    void OnVideoPlayFail();
    void OnVideoClosed(bool isReward);
    void OnInterstitialLoaded();
    void OnInterstitialShown();
    void OnInterstitialClosed();

    /// Seconds the interstitial reload waits.
    static constexpr float kInterReloadSeconds = 5.0f;
    /// The toast shown on Android for an ad from one of the nitro_placement_id sources.
    static constexpr const char* kNitroToast = "Download and try this app for extra $$$ bonus！";
    /// The tip when no video can be shown.
    static constexpr const char* kNoAdsTip = "No ads right now, please try it later.";

    /// Whole hours between the date-time text `initTime` and `now` (either order), or nothing
    /// when the text does not read as a date-time.
    static std::optional<long long> HoursSince(const std::string& initTime, std::int64_t now);

  private:
    engine::AdNetwork* Network() const;
    engine::Attribution* AttributionService() const;
    void Post(const std::string& id, std::optional<std::string> p1 = std::nullopt) const;
    void StartInterstitial();
    engine::Routine InterstitialRoutine();
    void CountAttribution();

    std::shared_ptr<ATCallbackListener> videoCallback;
    std::shared_ptr<InterstitalCallback> interstitalCallback;
    std::shared_ptr<InitListener> initCallBack;
    bool nitroToastShown_ = false;
};
