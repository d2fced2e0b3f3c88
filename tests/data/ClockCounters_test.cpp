#include "data/ClockCounters.h"

#include <gtest/gtest.h>

#include "core/ConstantConfiguration.h"
#include "core/GameSeams.h"
#include "data/DataMgr.h"
#include "data/FakeClockConfig.h"
#include "data/FakeProfileConfig.h"
#include "data/SaveDataManger.h"
#include "engine/time/Clock.h"
#include "support/PrefsFixture.h"

using CC = ConstantConfiguration;

namespace {

constexpr std::int64_t kDay = 86400;
/// 2026-01-05 12:00:00 UTC: midday, so a day either way stays inside its calendar date in any
/// time zone the tests run in.
constexpr std::int64_t kStart = 1767614400;

/// A profile with its clock counters on a fake wall clock. Each Start() is one start of the
/// app: a fresh scene and managers over the same preference store, at the clock's time.
class ClockCountersTest : public testsupport::PrefsFixture {
  protected:
    DataMgr* Start() {
        NewScene();
        ReopenStore();
        auto clock = std::make_unique<engine::FakeWallClock>(now * 1000);
        clock_ = clock.get();
        scene->setWallClock(std::move(clock));
        data = DataMgr::GetInstance();
        data->SetProfileConfig(&profileConfig);
        counters = ClockCounters::GetInstance();
        counters->SetConfig(&config);
        counters->SetInterstitial(&ads);
        GameSeams::Get().clock.Use(counters);
        data->DataMgrStart();
        return data;
    }
    /// Moves the wall clock (and the time the next Start() begins at).
    void Advance(std::int64_t seconds) {
        now += seconds;
        if (clock_) clock_->SetUnixMillis(now * 1000);
    }
    /// A trip to the background of `seconds`, by the player or caused by an ad.
    void Away(std::int64_t seconds, bool byAd = false) {
        data->AdEnterAppBackGround = byAd;
        data->OnApplicationPause(true);
        Advance(seconds);
        data->OnApplicationPause(false);
    }
    void SetBullets(int n) { data->AlterUserBulletCount(n - data->GetBulletCount()); }

    std::int64_t now = kStart;
    FakeProfileConfig profileConfig;
    FakeClockConfig config;
    CountingInterstitial ads;
    DataMgr* data = nullptr;
    ClockCounters* counters = nullptr;

  private:
    engine::FakeWallClock* clock_ = nullptr;
};

TEST_F(ClockCountersTest, TimeAwayRefillsOneBulletPerFiveWholeSecondsUpToFifty) {
    struct Case {
        int bullets;
        std::int64_t away;
        int expected;
    };
    const Case cases[] = {
        {20, 120, 44},  // two minutes: 24 bullets
        {20, 4, 20},    // under five seconds: none
        {20, 9, 21},    // whole five-second steps only
        {40, 120, 50},  // capped
        {50, 3600, 50}, {0, 7 * kDay, 50},
    };
    Start();
    for (const Case& c : cases) {
        SetBullets(c.bullets);
        Away(c.away);
        EXPECT_EQ(data->GetBulletCount(), c.expected) << c.bullets << " bullets, away " << c.away;
        EXPECT_EQ(data->LastOpenAppSecondInterval, c.away);
    }
}

TEST_F(ClockCountersTest, ABulletRefillMeasuredBeforeTheProfileLoadIsAddedByTheLoad) {
    Start();
    SetBullets(10);
    data->OnApplicationPause(true);
    Advance(60);
    // The next start: the foreground notice comes before the profile is read.
    NewScene();
    ReopenStore();
    scene->setWallClock(std::make_unique<engine::FakeWallClock>(now * 1000));
    DataMgr* next = DataMgr::GetInstance();
    next->SetProfileConfig(&profileConfig);
    ClockCounters* c = ClockCounters::GetInstance();
    c->SetConfig(&config);
    GameSeams::Get().clock.Use(c);
    next->OnApplicationPause(false);
    EXPECT_EQ(next->LastOpenAppSecondInterval, 60);
    next->DataMgrStart();
    EXPECT_EQ(next->GetBulletCount(), 22);
}

TEST_F(ClockCountersTest, EveryThirdOwnReturnAsksForAnInterstitialThenPausesCounting) {
    Start();  // inter_b2f_count 3, inter_b2f_freq 20
    Away(30);
    Away(30);
    EXPECT_EQ(ads.shown, 0);
    Away(30);
    EXPECT_EQ(ads.shown, 1);
    EXPECT_FALSE(data->IsBiggerLimitTime);

    // Returns during the next 20 + 10 seconds are not counted.
    for (int i = 0; i < 3; ++i) Away(1);
    scene->RunFor(29.0f);
    EXPECT_FALSE(data->IsBiggerLimitTime);
    Away(1);
    scene->RunFor(1.5f);
    EXPECT_TRUE(data->IsBiggerLimitTime);
    EXPECT_EQ(data->EnterGameCountFromBackGround, 0);

    Away(30);
    Away(30);
    EXPECT_EQ(ads.shown, 1);
    Away(30);
    EXPECT_EQ(ads.shown, 2);
}

TEST_F(ClockCountersTest, ReturnsCausedByAnAdAreNeverCounted) {
    Start();
    for (int i = 0; i < 6; ++i) Away(40, /*byAd=*/true);
    EXPECT_EQ(ads.shown, 0);
    EXPECT_EQ(data->EnterGameCountFromBackGround, 0);
    EXPECT_FALSE(data->AdEnterAppBackGround);  // cleared by each return
}

TEST_F(ClockCountersTest, AFirstStartSetsTheFirstTargetsAndOffersNoSignIn) {
    Start();
    EXPECT_EQ(data->OpenExchangeTimer, 120.0f);       // store_time_n
    EXPECT_EQ(data->CloseExchangeTimer, 300.0f);      // store_limit_time
    EXPECT_EQ(data->CurrentApearFlyBirdTime, 60.0f);  // fly_time_n
    EXPECT_FALSE(data->IsCanSign);
    EXPECT_EQ(data->SignDayCount, 0);
    EXPECT_FALSE(SaveDataManger::GetString(CC::FirstLoginTime).empty());
}

TEST_F(ClockCountersTest, TheShopTargetsAreLoweredByTheTimeAway) {
    struct Case {
        int state;  // "LastEchangeState": 1 open, 0 closed
        std::int64_t away;
        float open, close;
    };
    const Case cases[] = {
        {0, 200, 400.0f, 300.0f},  // closed, store_time_m 600: the rest of the closed time
        {0, 700, 120.0f, 300.0f},  // longer than the closed time: store_time_n
        {1, 100, 600.0f, 200.0f},  // open, store_limit_time 300: the rest of the open time
        {1, 300, 600.0f, 0.0f},    // exactly at the end
        {1, 400, 600.0f, 300.0f},  // past it: a full window
    };
    Start();
    for (const Case& c : cases) {
        SaveDataManger::SetInt(CC::LastEchangeState, c.state);
        Away(c.away);
        EXPECT_EQ(data->OpenExchangeTimer, c.open) << c.state << " away " << c.away;
        EXPECT_EQ(data->CloseExchangeTimer, c.close) << c.state << " away " << c.away;
    }
}

TEST_F(ClockCountersTest, TheShopTargetsAreNotTouchedByATripAnAdCaused) {
    Start();
    SaveDataManger::SetInt(CC::LastEchangeState, 0);
    Away(200, /*byAd=*/true);
    EXPECT_EQ(data->OpenExchangeTimer, 120.0f);
    EXPECT_EQ(data->CurrentApearFlyBirdTime, 60.0f);
}

TEST_F(ClockCountersTest, TheFlyingBonusTargetCountsFromItsFirstComputation) {
    Start();  // fly_time_n 60, fly_time_m 300
    Away(100);
    EXPECT_EQ(data->CurrentApearFlyBirdTime, 200.0f);
    Away(300);  // 400 s after the first computation
    EXPECT_EQ(data->CurrentApearFlyBirdTime, 60.0f);
    Advance(kDay);
    Start();  // a later start: long past, the short first wait again
    EXPECT_EQ(data->CurrentApearFlyBirdTime, 60.0f);
}

TEST_F(ClockCountersTest, TheSignInSeriesFollowsCalendarDays) {
    struct Step {
        std::int64_t after;  // seconds since the previous start
        int day;
        bool offered;
    };
    const Step steps[] = {
        {0, 0, false},         // first start: nothing
        {3600, 0, false},      // the same date again
        {kDay, 1, true},       // the next calendar day: day 1
        {3600, 1, false},      // signed for today already
        {3 * kDay, 4, true},   // three days later: day 4 (skipped days count)
        {4 * kDay, 8, false},  // 8 or more: the series is over
        {kDay, 8, false},     {30 * kDay, 8, false},
    };
    for (const Step& s : steps) {
        Advance(s.after);
        Start();
        EXPECT_EQ(data->SignDayCount, s.day) << "after " << s.after;
        EXPECT_EQ(data->IsCanSign, s.offered) << "after " << s.after;
    }
}

TEST_F(ClockCountersTest, AStartOnTheSameDayNumberAMonthLaterStartsTheSeries) {
    Start();             // 5 January
    Advance(31 * kDay);  // 5 February
    Start();
    EXPECT_EQ(data->SignDayCount, 1);
    EXPECT_TRUE(data->IsCanSign);
    Advance(31 * kDay);  // 8 March
    Start();
    EXPECT_EQ(data->SignDayCount, 32);
    EXPECT_FALSE(data->IsCanSign);
}

TEST_F(ClockCountersTest, TheSignInDayIsStoredAsItsMidnight) {
    Start();
    Advance(kDay);
    Start();
    const std::string last = SaveDataManger::GetString(CC::LastSignDayTime);
    ASSERT_EQ(last.size(), 19u);
    EXPECT_EQ(last.substr(11), "00:00:00");
    EXPECT_EQ(SaveDataManger::GetInt(CC::SignDayCount), 1);
}

}  // namespace
