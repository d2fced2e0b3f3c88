/*
 * Drives the simulated ad network through loading, showing and closing, one simulated frame at a
 * time, and compares the callbacks it makes with the expected sequence. The fixture registers one
 * recorder for both ad kinds and also sends the pause handler's calls to it, so everything lands
 * in one ordered log. A typical test loads an ad, runs a few frames for the answer, clears the
 * log, shows the ad and closes it. Frames must be run after a load or a close before the log is
 * read.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

namespace {

/// Records every callback as one line, and the app's trips to the background.
class Recorder final : public engine::RewardedVideoListener, public engine::InterstitialListener {
  public:
    void onRewardedVideoAdLoaded(const std::string&) override { log.push_back("loaded"); }
    void onRewardedVideoAdLoadFail(const std::string&, const std::string& code,
                                   const std::string&) override {
        log.push_back("load-fail " + code);
    }
    void onRewardedVideoAdPlayStart(const std::string&, const engine::AdInfo&) override {
        log.push_back("start");
    }
    void onRewardedVideoAdPlayEnd(const std::string&, const engine::AdInfo&) override {
        log.push_back("end");
    }
    void onRewardedVideoAdPlayClicked(const std::string&, const engine::AdInfo&) override {}
    void onRewardedVideoAdPlayFail(const std::string&, const std::string& code,
                                   const std::string&) override {
        log.push_back("play-fail " + code);
    }
    void onRewardedVideoAdPlayClosed(const std::string&, bool isReward,
                                     const engine::AdInfo&) override {
        // The reward flag goes into the line itself, so a close after an earned reward can be told
        // from an early one.
        log.push_back(isReward ? "closed rewarded" : "closed");
    }
    void onReward(const std::string&, const engine::AdInfo&) override { log.push_back("reward"); }

    void onInterstitialAdLoad(const std::string&) override { log.push_back("i-loaded"); }
    void onInterstitialAdLoadFail(const std::string&, const std::string& code,
                                  const std::string&) override {
        log.push_back("i-load-fail " + code);
    }
    void onInterstitialAdShow(const std::string&, const engine::AdInfo&) override {
        log.push_back("i-show");
    }
    void onInterstitialAdClose(const std::string&, const engine::AdInfo&) override {
        log.push_back("i-close");
    }
    void onInterstitialAdClick(const std::string&, const engine::AdInfo&) override {}
    void onInterstitialAdStartPlayingVideo(const std::string&, const engine::AdInfo&) override {}
    void onInterstitialAdEndPlayingVideo(const std::string&, const engine::AdInfo&) override {}
    void onInterstitialAdFailedToPlayVideo(const std::string&, const std::string&,
                                           const std::string&) override {}
    void onInterstitialAdFailedToShow(const std::string&) override { log.push_back("i-fail"); }

    // Shared by the rewarded video, interstitial and pause callbacks, so that their order relative
    // to each other can be checked. Interstitial lines start with `i-` to keep the two kinds
    // apart.
    std::vector<std::string> log;
};

constexpr const char* kVideo = "b7d1e4a2c9f306";
constexpr const char* kInter = "c2e8f5b3a1d794";

class SimulatedAdNetworkTest : public ::testing::Test {
  protected:
    // May be called repeatedly in one test: the new network replaces the old one, while the scene
    // and the recorder's log carry over. Tests that loop clear the log themselves.
    void Make(engine::SimulatedAdConfig config = {}) {
        net = std::make_unique<engine::SimulatedAdNetwork>(scene, config);
        net->setRewardedVideoListener(&rec);
        net->setInterstitialListener(&rec);
        net->setAppPauseHandler(
            [this](bool paused) { rec.log.push_back(paused ? "background" : "foreground"); });
    }
    /// Frames of `seconds` (unscaled), as the scene's frame loop drives the network.
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        // The small slack keeps rounding in the summed steps from adding a frame. Run(0.05f) at
        // 1/60 s steps at 0, 0.0167 and 0.0333 and stops near 0.05, which makes three frames;
        // Run(1.0f / 60.0f) makes exactly one.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            scene.Tick(dt);
            // The scene ticks first, so the delta read here belongs to this frame. It has to be
            // the unscaled one: game time stands still behind an advert, and a countdown fed with
            // scaled time would stand still too.
            net->update(scene.time().unscaledDeltaTime);
        }
    }
    // Gives an empty string when there is no advert, label or text component, so a missing piece
    // shows up as a failed comparison instead of a null dereference.
    std::string CountdownText() const {
        engine::GameObject* advert = net->advert();
        engine::GameObject* label = advert ? advert->Find("Content/Countdown") : nullptr;
        engine::Text* t = label ? label->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "";
    }
    // Also false when no advert is up. It reads the button's own active flag, not that of its
    // parents.
    bool CloseButtonUp() const {
        engine::GameObject* advert = net->advert();
        engine::GameObject* b = advert ? advert->Find("CloseBtn") : nullptr;
        return b && b->activeSelf();
    }

    // Declared before the recorder and the network because members are destroyed in reverse order:
    // the network was given both of the others and has to go first.
    engine::Scene scene{TUMBLE_SOURCE_DIR "/assets/Resources"};
    Recorder rec;
    std::unique_ptr<engine::SimulatedAdNetwork> net;
};

TEST_F(SimulatedAdNetworkTest, ALoadTakesItsTimeAndAnswersOnlyFromTheFrameLoop) {
    engine::SimulatedAdConfig c;
    c.loadSeconds = 2.0f;
    Make(c);
    net->loadRewardedVideo(kVideo, {});
    EXPECT_TRUE(rec.log.empty()) << "never from inside the call";
    Run(1.9f);
    EXPECT_FALSE(net->isRewardedVideoReady(kVideo));
    EXPECT_TRUE(rec.log.empty());
    // Brings the total to about 2.1 s, just past the 2 s load time; the checks above stopped at
    // 1.9 s.
    Run(0.2f);
    EXPECT_TRUE(net->isRewardedVideoReady(kVideo));
    EXPECT_FALSE(net->isRewardedVideoReady(kInter)) << "ready for its own placement only";
    EXPECT_EQ(rec.log, std::vector<std::string>{"loaded"});
}

TEST_F(SimulatedAdNetworkTest, LoadsFailAtTheirRatesWithTheirCodes) {
    struct Case {
        double fill, loadFailure;
        const char* expected;
    };
    // Rates of exactly 0 and 1 leave nothing to chance. A fill rate of 0 reports 4001; a full fill
    // rate with certain load failure reports 2001.
    const Case cases[] = {{0.0, 0.0, "load-fail 4001"}, {1.0, 1.0, "load-fail 2001"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expected);
        rec.log.clear();
        engine::SimulatedAdConfig c;
        c.fillRate = k.fill;
        c.loadFailureRate = k.loadFailure;
        Make(c);
        net->loadRewardedVideo(kVideo, {});
        Run(2.1f);
        EXPECT_EQ(rec.log, std::vector<std::string>{k.expected});
        EXPECT_FALSE(net->isRewardedVideoReady(kVideo));
    }
}

TEST_F(SimulatedAdNetworkTest, TheSameSeedGivesTheSameFills) {
    // Makes a new network with the given seed and writes the results of 24 loads as a string, `1`
    // for a loaded ad and `0` for anything else.
    auto fills = [this](std::uint64_t seed) {
        engine::SimulatedAdConfig c;
        c.fillRate = 0.5;
        c.loadSeconds = 0.0f;
        c.seed = seed;
        Make(c);
        std::string outcome;
        for (int i = 0; i < 24; ++i) {
            rec.log.clear();
            net->loadInterstitial(kInter, {});
            Run(1.0f / 60.0f);
            outcome += rec.log == std::vector<std::string>{"i-loaded"} ? '1' : '0';
            // A loaded ad is used up before the next round, so that each load starts without one
            // waiting. An interstitial refuses close() during its opening wait, hence the 3.1 s
            // before the call.
            if (net->isInterstitialReady(kInter)) {
                net->showInterstitial(kInter);
                Run(3.1f);
                net->close();
                Run(1.0f / 60.0f);
            }
        }
        return outcome;
    };
    const std::string a = fills(11);
    EXPECT_EQ(a, fills(11));
    // Both outcomes must occur: a network that filled all requests or none would give equal
    // strings whatever it did with the seed.
    EXPECT_NE(a.find('0'), std::string::npos);
    EXPECT_NE(a.find('1'), std::string::npos);
}

TEST_F(SimulatedAdNetworkTest, AVideoWatchedToItsEndPaysAndTakesTheAppToTheBackgroundAndBack) {
    engine::SimulatedAdConfig c;
    c.loadSeconds = 0.0f;
    c.videoSeconds = 15.0f;
    Make(c);
    net->loadRewardedVideo(kVideo, {});
    Run(0.05f);
    rec.log.clear();
    // Taken before the show, as the reference for both time checks: no game time may pass during
    // the advert, and it must advance again afterwards.
    const double gameTime = scene.time().time;
    net->showRewardedVideo(kVideo);
    ASSERT_TRUE(net->showingVideo());
    ASSERT_NE(net->advert(), nullptr) << "a full-screen advert of ours";
    EXPECT_TRUE(CloseButtonUp()) << "a video can always be closed";
    Run(1.0f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start", "background"}));
    // One of the 15 seconds has passed, which leaves 14.
    EXPECT_EQ(CountdownText(), "Reward in 14 s");
    // 1.0 + 14.2 = 15.2 s, just past the video's end. The reward arrives at that point, while the
    // advert is still open and before anyone closes it.
    Run(14.2f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start", "background", "end", "reward"}));
    EXPECT_NEAR(scene.time().time, gameTime, 1e-6) << "the game stands still behind the ad";
    net->close();
    Run(0.05f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start", "background", "end", "reward",
                                                 "foreground", "closed rewarded"}));
    EXPECT_FALSE(net->showing());
    EXPECT_FALSE(net->isRewardedVideoReady(kVideo)) << "the shown ad is spent";
    // Half a second of frames must yield more than 0.4 s of game time, which leaves a little room
    // around the moment the clock resumes.
    Run(0.5f);
    EXPECT_GT(scene.time().time, gameTime + 0.4) << "game time runs again";
}

TEST_F(SimulatedAdNetworkTest, AVideoClosedEarlyPaysNothing) {
    engine::SimulatedAdConfig c;
    c.loadSeconds = 0.0f;
    Make(c);
    net->loadRewardedVideo(kVideo, {});
    Run(0.05f);
    rec.log.clear();
    net->showRewardedVideo(kVideo);
    // Five seconds is short of the default video length, so neither `end` nor `reward` is logged
    // and the close comes without the reward flag.
    Run(5.0f);
    net->close();
    Run(0.05f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"start", "background", "foreground", "closed"}));
}

TEST_F(SimulatedAdNetworkTest, PlayFailuresAndShowsWithoutAnAdReportAFailureAndShowNothing) {
    engine::SimulatedAdConfig c;
    c.loadSeconds = 0.0f;
    c.playFailureRate = 1.0;
    Make(c);
    // Nothing has been loaded yet, so this show reports 4006. The second one below has a loaded ad
    // and fails through the play failure rate of 1, which reports 2003.
    net->showRewardedVideo(kVideo);
    Run(0.05f);
    EXPECT_EQ(rec.log, std::vector<std::string>{"play-fail 4006"});
    net->loadRewardedVideo(kVideo, {});
    Run(0.05f);
    rec.log.clear();
    net->showRewardedVideo(kVideo);
    Run(0.05f);
    EXPECT_EQ(rec.log, std::vector<std::string>{"play-fail 2003"});
    EXPECT_FALSE(net->showing());
    // A failed show must not leave the game's clock stopped.
    EXPECT_EQ(scene.time().timeScale, 1.0f);
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialCanBeClosedOnlyAfterItsWait) {
    engine::SimulatedAdConfig c;
    c.loadSeconds = 0.0f;
    c.interstitialCloseSeconds = 3.0f;
    Make(c);
    net->loadInterstitial(kInter, {});
    Run(0.05f);
    rec.log.clear();
    net->showInterstitial(kInter);
    Run(1.0f);
    EXPECT_FALSE(CloseButtonUp());
    // Only 1 of the 3 seconds has passed, so this call has no effect: the advert stays up, and the
    // final log holds a single `i-close`. The same call works after 3.1 s.
    net->close();
    EXPECT_TRUE(net->showing()) << "not closable yet";
    Run(2.1f);
    EXPECT_TRUE(CloseButtonUp());
    net->close();
    Run(0.05f);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"i-show", "background", "foreground", "i-close"}));
}

TEST_F(SimulatedAdNetworkTest, AnAdvertNobodyClosesClosesItselfAMinuteAfterItsCountdown) {
    engine::SimulatedAdConfig c;
    c.loadSeconds = 0.0f;
    c.videoSeconds = 15.0f;
    Make(c);
    net->loadRewardedVideo(kVideo, {});
    Run(0.05f);
    net->showRewardedVideo(kVideo);
    // Stops one second short of the limit, which is the 15 s countdown plus the unattended time;
    // the next 1.5 s pass it by about half a second. Steps of 0.1 s keep the number of frames
    // down.
    Run(15.0f + engine::SimulatedAdNetwork::kUnattendedSeconds - 1.0f, 0.1f);
    EXPECT_TRUE(net->showing());
    Run(1.5f, 0.1f);
    EXPECT_FALSE(net->showing());
    // The countdown had finished, so the reward still counts although nobody pressed the close
    // button.
    EXPECT_EQ(rec.log.back(), "closed rewarded");
}

}  // namespace
