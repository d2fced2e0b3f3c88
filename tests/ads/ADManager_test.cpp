/*
 * Drives the ad manager through a scripted ad network: a test starts the game, plays out load,
 * show and close events, and checks the stored counters, the network calls and the reports that
 * reached the server. NewAdReports() returns just what arrived since its last call, so a bare call
 * discards earlier reports before the step under test. Its result is sorted by id, so the expected
 * lists say nothing about the order in which reports were sent.
 */
#include "ads/ADManager.h"

#include <gtest/gtest.h>

#include "ads/AdFixture.h"
#include "core/ConstantConfiguration.h"
#include "data/DataMgr.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/time/Clock.h"

using CC = ConstantConfiguration;
using adstest::Report;
using engine::PlayerPrefs;

namespace {

class ADManagerTest : public adstest::AdFixture {};

// Drops params1 and keeps the order given, for checks where only the kinds of report matter.
std::vector<std::string> Ids(const std::vector<Report>& reports) {
    std::vector<std::string> ids;
    for (const Report& r : reports) ids.push_back(r.id);
    return ids;
}

TEST_F(ADManagerTest, StaysOffUntilTheConfigurationArrivesThenInitialisesAndPreloadsBoth) {
    Build();
    // Build() makes the game without its configuration, so half a second of frames must leave the
    // ads untouched.
    scene->RunFor(0.5f);
    EXPECT_EQ(ads->inits, 0);
    EXPECT_TRUE(ads->videoLoads.empty());
    EXPECT_EQ(ADManager::Instance(), nullptr);

    Start();
    EXPECT_EQ(ads->inits, 1);
    EXPECT_EQ(ads->appId, settings.adAppId);
    EXPECT_EQ(ads->appKey, settings.adAppKey);
    EXPECT_EQ(ads->channel, settings.adChannel);
    EXPECT_EQ(ads->subChannel, settings.adSubChannel);
    EXPECT_TRUE(ads->debugLog);
    ASSERT_EQ(ads->videoLoads, std::vector<std::string>{settings.rewardedPlacementId});
    // Both user keys are sent even though their values are empty here; the interstitial load
    // carries no extras at all.
    EXPECT_EQ(ads->videoLoadExtras[0], (engine::AdExtra{{"UserId", ""}, {"UserExtraData", ""}}));
    ASSERT_EQ(ads->interstitialLoads, std::vector<std::string>{settings.interstitialPlacementId});
    EXPECT_TRUE(ads->interstitialLoadExtras[0].empty());
    // One report per preload: 9003 for the video and 9103 for the interstitial.
    EXPECT_EQ(Ids(NewAdReports()), (std::vector<std::string>{"9003", "9103"}));
}

TEST_F(ADManagerTest, TestModePaysAtOnceWithoutAnAdAndDeclinesCountNothing) {
    // Must be set before Start(), because Build() copies `settings` into the game's options.
    settings.isTest = true;
    Start();
    NewAdReports();
    // From 1, a single counted decline would reach the inter_count of 2, so a value still at 1
    // after two declines shows that neither was counted.
    PlayerPrefs::SetInt(CC::count_n, 1);
    int paid = 0;
    manager->playRewardVideo(Counter(paid), "10");
    EXPECT_EQ(paid, 1) << "paid inside the call";
    manager->noPlayAd1();
    manager->noPlayAd1();
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), 1);
    EXPECT_TRUE(ads->videoShows.empty());
    EXPECT_TRUE(NewAdReports().empty()) << "no 9001, no interstitial";
}

TEST_F(ADManagerTest, AReadyVideoIsShownAndItsActionRunsOnceOnlyAfterTheReward) {
    Start();
    ads->VideoLoaded();
    NewAdReports();
    int paid = 0;
    manager->playRewardVideo(Counter(paid), "10");
    // The request is logged as 9001 and the show as 9002, both with the index as params1.
    EXPECT_EQ(NewAdReports(), (std::vector<Report>{{"9001", "10"}, {"9002", "10"}}));
    ASSERT_EQ(ads->videoShows.size(), 1u);
    EXPECT_EQ(paid, 0) << "nothing before the video";
    ads->PlayVideo(true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), -1);
    EXPECT_EQ(ads->videoLoads.size(), 2u) << "the next video is preloaded";
    EXPECT_EQ(Ids(NewAdReports()), std::vector<std::string>{"9003"});
}

TEST_F(ADManagerTest, AVideoClosedEarlyOrFailingCallsNothingButAClosedOnePreloadsAndCounts) {
    Start([](nlohmann::ordered_json& c) { c["ga_event_count"] = "9"; });
    // A first login of "now" puts the view inside the attribution window, so ad_reward_count can
    // rise.
    PlayerPrefs::SetString(CC::init_time,
                           engine::FormatDateTime(scene->wallClock().NowUnixSeconds()));
    ads->VideoLoaded();
    int paid = 0;
    manager->playRewardVideo(Counter(paid), "11");
    ads->PlayVideo(false);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(ads->videoLoads.size(), 2u);
    // A video closed early still counts towards attribution; the payment and the reset of count_n
    // need it watched to the end.
    EXPECT_EQ(PlayerPrefs::GetInt(CC::ad_reward_count), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), 0) << "no reward, no reset";

    ads->VideoLoaded();
    manager->playRewardVideo(Counter(paid), "11");
    NewAdReports();
    ads->VideoPlayFailed();
    EXPECT_EQ(paid, 0);
    // No 9003 here: unlike a closed video, a failed one does not preload the next.
    EXPECT_EQ(Ids(NewAdReports()), std::vector<std::string>{"9006"});
}

TEST_F(ADManagerTest, AWatchedVideoResetsItsCounterByIndex) {
    // The values expected after a watched video for `index`, with both counters set to 5
    // beforehand: -1 is a reset counter, 5 one left alone.
    struct Case {
        const char* index;
        int countN, countM;
    };
    // Indexes 10 to 12 reset count_n, 13 and 14 reset count_m, and 18 and 23 pay without touching
    // either.
    const Case cases[] = {{"10", -1, 5}, {"11", -1, 5}, {"12", -1, 5}, {"13", 5, -1},
                          {"14", 5, -1}, {"18", 5, 5},  {"23", 5, 5}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Set again on each pass, because the case before may have left a -1 behind.
        PlayerPrefs::SetInt(CC::count_n, 5);
        PlayerPrefs::SetInt(CC::count_m, 5);
        ads->VideoLoaded();
        int paid = 0;
        manager->playRewardVideo(Counter(paid), c.index);
        ads->PlayVideo(true);
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), c.countN);
        EXPECT_EQ(PlayerPrefs::GetInt(CC::count_m), c.countM);
    }
}

TEST_F(ADManagerTest, WithoutAVideoTheRequestTipsReloadsOnceAndRefusesUntilOneLoads) {
    Start();
    NewAdReports();
    int paid = 0;
    manager->playRewardVideo(Counter(paid), "14");
    EXPECT_EQ(tips, std::vector<std::string>{ADManager::kNoAdsTip});
    // A false needPlay means requests are refused; it stays so until a load succeeds or the pause
    // after a failed load ends.
    EXPECT_FALSE(manager->needPlay);
    EXPECT_EQ(ads->videoLoads.size(), 2u);
    // The reload's 9003 has no params1, while 9001 names the index that was asked for.
    EXPECT_EQ(NewAdReports(), (std::vector<Report>{{"9001", "14"}, {"9003", std::nullopt}}));

    ads->videoReady = true;  // ready, but the manager has not heard of it yet
    manager->playRewardVideo(Counter(paid), "14");
    EXPECT_EQ(tips.size(), 2u);
    EXPECT_EQ(ads->videoLoads.size(), 2u) << "no second reload";
    EXPECT_TRUE(ads->videoShows.empty());
    // A refused request is still logged as 9001; the absence of 9003 confirms that no reload was
    // started.
    EXPECT_EQ(NewAdReports(), (std::vector<Report>{{"9001", "14"}}));

    ads->VideoLoaded();
    EXPECT_TRUE(manager->needPlay);
    manager->playRewardVideo(Counter(paid), "14");
    EXPECT_EQ(ads->videoShows.size(), 1u);
    EXPECT_EQ(paid, 0);
}

TEST_F(ADManagerTest, AFailedLoadRefusesRequestsForTheFailurePauseOrUntilALoadSucceeds) {
    Start();  // ad_fail_interval 10
    // With no video loaded, this request starts a reload and clears needPlay, the state in which
    // the failure pause can be observed.
    manager->playRewardVideo([] {}, "10");
    ASSERT_FALSE(manager->needPlay);
    NewAdReports();
    ads->VideoLoadFailed();
    EXPECT_EQ(Ids(NewAdReports()), std::vector<std::string>{"9005"});
    // 9.5 s falls short of the 10 s pause, and the further second takes the total to 10.5 s, past
    // it.
    Run(9.5f);
    EXPECT_FALSE(manager->needPlay);
    Run(1.0f);
    EXPECT_TRUE(manager->needPlay);

    manager->playRewardVideo([] {}, "10");
    ads->VideoLoadFailed();
    ads->VideoLoaded();
    EXPECT_TRUE(manager->needPlay);
    // Sorted by id, not by time: the request logged 9001 and 9003, then came the failure's 9005
    // and the load's 9004.
    EXPECT_EQ(Ids(NewAdReports()), (std::vector<std::string>{"9001", "9003", "9004", "9005"}));
    // Cleared by hand as a probe: a failure pause still running would set it back to true within
    // these 11 s.
    manager->needPlay = false;
    Run(11.0f);
    EXPECT_FALSE(manager->needPlay) << "the load stopped the failure pause";
}

TEST_F(ADManagerTest, DeclinesBringAnInterstitialAfterInterDelayThenNoneForInterFreq) {
    Start();  // inter_count 2, inter_delay 1, inter_freq 30
    ads->InterstitialLoaded();
    NewAdReports();
    manager->noPlayAd1();
    EXPECT_TRUE(NewAdReports().empty());
    manager->noPlayAd1();
    // The second decline reaches inter_count, and 9101 goes out at once while the ad itself waits
    // for inter_delay.
    EXPECT_EQ(NewAdReports(), (std::vector<Report>{{"9101", "1"}}));
    Run(0.9f);
    EXPECT_TRUE(ads->interstitialShows.empty()) << "waits inter_delay";
    Run(0.2f);
    ASSERT_EQ(ads->interstitialShows.size(), 1u);
    EXPECT_EQ(NewAdReports(), (std::vector<Report>{{"9102", "1"}}));

    const std::size_t loads = ads->interstitialLoads.size();
    ads->PlayInterstitial();
    // A shown interstitial puts count_n back to 0, not to -1 as a watched video does.
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), 0);
    EXPECT_EQ(ads->interstitialLoads.size(), loads + 1) << "the next one is loaded";
    EXPECT_EQ(Ids(NewAdReports()), std::vector<std::string>{"9103"});
    ads->InterstitialLoaded();
    NewAdReports();

    // Three declines would pass inter_count, and the 2 s would cover inter_delay, so an unchanged
    // show count is the pause at work.
    for (int i = 0; i < 3; ++i) manager->noPlayAd1();
    Run(2.0f);
    EXPECT_EQ(ads->interstitialShows.size(), 1u) << "paused for inter_freq";
    EXPECT_TRUE(NewAdReports().empty());
    // This makes 31 s since the ad played, past inter_freq. One decline then suffices although
    // inter_count is 2, so those made during the pause were not lost.
    Run(29.0f);
    manager->noPlayAd1();
    EXPECT_EQ(NewAdReports(), (std::vector<Report>{{"9101", "1"}}));
}

TEST_F(ADManagerTest, AfterAWatchedOfferVideoOneMoreDeclineIsNeeded) {
    Start();  // inter_count 2
    ads->InterstitialLoaded();
    ads->VideoLoaded();
    manager->playRewardVideo([] {}, "11");
    ads->PlayVideo(true);
    ASSERT_EQ(PlayerPrefs::GetInt(CC::count_n), -1);
    NewAdReports();
    manager->noPlayAd1();
    manager->noPlayAd1();
    EXPECT_TRUE(NewAdReports().empty());
    manager->noPlayAd1();
    // From -1 the three declines give 0, 1 and 2, and the last of these reaches inter_count.
    EXPECT_EQ(NewAdReports(), (std::vector<Report>{{"9101", "1"}}));
}

TEST_F(ADManagerTest, WithoutAnInterstitialReadyItReloadsAndDropsRequestsForFiveSeconds) {
    Start();
    NewAdReports();
    const std::size_t loads = ads->interstitialLoads.size();
    // No InterstitialLoaded() has come in, so the request finds nothing to show and becomes a
    // reload.
    manager->ShowInterStitialAd();
    EXPECT_FALSE(manager->canInter);
    EXPECT_EQ(ads->interstitialLoads.size(), loads + 1);
    EXPECT_EQ(Ids(NewAdReports()), (std::vector<std::string>{"9101", "9103"}));
    manager->ShowInterStitialAd();
    EXPECT_TRUE(NewAdReports().empty()) << "dropped while the reload is pending";
    Run(5.1f);
    EXPECT_TRUE(manager->canInter);

    manager->ShowInterStitialAd();  // still none ready: reload again
    ads->InterstitialLoaded();
    EXPECT_TRUE(manager->canInter) << "the load ended the reload pause";
    EXPECT_FALSE(manager->alreadyShow);
    EXPECT_EQ(Ids(NewAdReports()), (std::vector<std::string>{"9101", "9103", "9104"}));
}

TEST_F(ADManagerTest, AReturnTriggeredInterstitialIsLoggedAndSettledAsTheReturnSchedules) {
    Start();
    ads->InterstitialLoaded();
    // Nonzero starting values reveal which counter the ad settles: count_n must stay at 1 and
    // count_m must drop from 4 to 0.
    PlayerPrefs::SetInt(CC::count_n, 1);
    PlayerPrefs::SetInt(CC::count_m, 4);
    NewAdReports();
    // Called directly instead of through noPlayAd1(), the request is logged with params1 "2", not
    // "1".
    manager->ShowInterStitialAd();
    Run(1.1f);
    ASSERT_EQ(ads->interstitialShows.size(), 1u);
    ads->PlayInterstitial();
    EXPECT_EQ(manager->noPlayAdType, 2);
    EXPECT_EQ(NewAdReports(),
              (std::vector<Report>{{"9101", "2"}, {"9102", "2"}, {"9103", std::nullopt}}));
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_n), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(CC::count_m), 0);
    EXPECT_TRUE(manager->canShowInter) << "no decline pause";
}

TEST_F(ADManagerTest, ShownAdsMarkTheTripToTheBackgroundAsTheirs) {
    Start();
    DataMgr* data = DataMgr::GetInstance();
    bool duringTrip = false;
    // Samples the flag while the background report is going out. Reading it after PlayVideo()
    // would be too late, since the return has cleared it by then.
    reporter.onReport = [&] { duringTrip = data->AdEnterAppBackGround; };
    ads->VideoLoaded();
    manager->playRewardVideo([] {}, "10");
    ads->PlayVideo(true);
    EXPECT_TRUE(duringTrip) << "the video's start marks the trip before the app goes";
    EXPECT_FALSE(data->AdEnterAppBackGround) << "cleared on the return";

    // Cleared so that the video's result cannot satisfy the interstitial's check.
    duringTrip = false;
    ads->InterstitialLoaded();
    manager->ShowInterStitialAd();
    Run(1.1f);
    ads->PlayInterstitial();
    EXPECT_TRUE(duringTrip);
}

TEST_F(ADManagerTest, AttributionEventGoesOnceWhenTheCountReachesGaEventCount) {
    Start();  // ga_event_count 3, ga_event_hour 24
    // An hour since the first login is well inside the 24 hour window, so every video in the loop
    // counts.
    PlayerPrefs::SetString(CC::init_time,
                           engine::FormatDateTime(scene->wallClock().NowUnixSeconds() - 3600));
    for (int i = 0; i < 5; ++i) {
        ads->VideoLoaded();
        manager->playRewardVideo([] {}, "10");
        // Videos 1, 3 and 5 are watched and 2 and 4 closed early; the event count does not tell
        // them apart.
        ads->PlayVideo(i % 2 == 0);
        // i = 2 is the third video, where the count meets ga_event_count; the size must then stay
        // 1 for the fourth and fifth.
        EXPECT_EQ(attribution->events.size(), i >= 2 ? 1u : 0u) << "after video " << i + 1;
    }
    EXPECT_EQ(attribution->events, std::vector<std::string>{settings.attributionEventName});
    EXPECT_EQ(attribution->parameterCounts, std::vector<std::size_t>{0});
    EXPECT_EQ(PlayerPrefs::GetInt(CC::ad_reward_count), 5);
}

TEST_F(ADManagerTest, TheAttributionWindowCountsWholeHoursSinceTheFirstLogin) {
    struct Case {
        double hoursAgo;
        bool counted;
    };
    // ga_event_hour 24: a player 25 hours in is one whole day and an hour past the window.
    const Case cases[] = {{0.2, true}, {23.9, true}, {24.0, false}, {25.0, false}, {49.5, false}};
    Build();
    auto clock = std::make_unique<engine::FakeWallClock>();
    engine::FakeWallClock* now = clock.get();
    // The scene takes ownership of the clock, so `now` is valid only as long as the scene keeps
    // it.
    scene->setWallClock(std::move(clock));
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoursAgo);
        // 23.9 hours is about 360 s short of the limit and counts; 24.0 lands exactly on it and
        // does not, so the end of the window is excluded.
        const auto start = now->NowUnixSeconds() - static_cast<std::int64_t>(c.hoursAgo * 3600);
        PlayerPrefs::SetString(CC::init_time, engine::FormatDateTime(start));
        // Zeroed for each case, so the result is 1 or 0 for this one video alone.
        PlayerPrefs::SetInt(CC::ad_reward_count, 0);
        ads->VideoLoaded();
        manager->playRewardVideo([] {}, "10");
        ads->PlayVideo(true);
        EXPECT_EQ(PlayerPrefs::GetInt(CC::ad_reward_count), c.counted ? 1 : 0);
    }
}

TEST_F(ADManagerTest, ARequestDuringAPlayingVideoReplacesTheActionAndIndex) {
    Start();
    ads->VideoLoaded();
    int first = 0, second = 0;
    manager->playRewardVideo(Counter(first), "10");
    // The manager holds a single action and index. This call overwrites both, so the reward goes
    // to the later request and the first action is dropped unpaid.
    manager->playRewardVideo(Counter(second), "13");
    EXPECT_EQ(manager->ad_index, "13");
    ads->PlayVideo(true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
