// The simulator's summary: percentiles, the game report's counters added up over days, and
// quantities left out when the build does not measure them.
#include "tools/sim/Summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// A percentile q of n sorted values is read at rank q * (n - 1), interpolating between the two
// neighbours. For the ten values 1 to 10, p10 sits at rank 0.9 and gives 1 + 0.9 = 1.9, while p90
// sits at rank 8.1 and gives 9.1. That case is listed unsorted, so Of cannot count on the caller's
// order. An empty list yields zeros, not an error.
TEST(SimSummary, PercentilesAreLinearBetweenTheNearestRanksOfTheSortedValues) {
    const struct {
        std::vector<double> values;
        double p10, median, p90;
    } cases[] = {
        {{}, 0, 0, 0},
        {{5}, 5, 5, 5},
        {{10, 1, 9, 2, 8, 3, 7, 4, 6, 5}, 1.9, 5.5, 9.1},
        {{0, 100}, 10, 50, 90},
    };
    for (const auto& c : cases) {
        const Percentiles p = Percentiles::Of(c.values);
        // Each case holds a different number of values, so the size printed on failure tells which
        // case broke.
        EXPECT_NEAR(p.p10, c.p10, 1e-9) << c.values.size();
        EXPECT_NEAR(p.median, c.median, 1e-9) << c.values.size();
        EXPECT_NEAR(p.p90, c.p90, 1e-9) << c.values.size();
    }
}

TEST(SimSummary, DaysAddUpTheReportsCountsButNotItsBalancesOrFlags) {
    const Json day1 = Json::parse(R"({"levels_passed": 3, "dropped": {"CoinObstacle": 2},
        "coins": "500", "money": 1.5, "bullets": 40, "game_seconds": 60.5,
        "coins_by_source": {"RewardBoxPanel": "120"}, "reached_title": true,
        "waiting_reason": ""})");
    const Json day2 = Json::parse(R"({"levels_passed": 4, "dropped": {"CoinObstacle": 1,
        "MoneyObstacle": 5}, "coins": "900", "money": 2.5, "bullets": 10, "game_seconds": 60.5,
        "coins_by_source": {"RewardBoxPanel": "30"}, "reached_title": true, "spins": 2})");
    Json total;
    // The total starts as a null Json; the first call has to turn it into an object before there
    // is anything to add to.
    AddReportCounters(total, day1);
    AddReportCounters(total, day2);
    EXPECT_EQ(total.at("levels_passed"), 7);
    EXPECT_EQ(total.at("dropped").at("CoinObstacle"), 3);
    EXPECT_EQ(total.at("dropped").at("MoneyObstacle"), 5);
    EXPECT_DOUBLE_EQ(total.at("game_seconds").get<double>(), 121.0);
    // The per-source amounts arrive as strings, so they are converted before adding: "120" and
    // "30" become the number 150, not joined text.
    EXPECT_DOUBLE_EQ(total.at("coins_by_source").at("RewardBoxPanel").get<double>(), 150.0);
    EXPECT_EQ(total.at("spins"), 2) << "a counter a later day has too";
    for (const char* snapshot : {"coins", "money", "bullets", "reached_title", "waiting_reason"})
        EXPECT_FALSE(total.contains(snapshot)) << snapshot;
}

// Half an hour of play makes an hourly rate twice the raw count. The money differs by index (2 for
// the first player, 4 for the second) so that percentiles have something to interpolate. The
// default ThresholdReach stands for a threshold not yet reached.
PlayerResult Player(int index, const std::string& behaviour, const Json& counters) {
    PlayerResult p;
    p.index = index;
    p.behaviour = behaviour;
    p.playSeconds = 1800.0;  // half an hour
    p.moneyEarned = 2.0 * (index + 1);
    p.counters = counters;
    p.thresholds["dollar_price"] = ThresholdReach{};
    p.signInDay = {0, 1};
    return p;
}

TEST(SimSummary, WhatTheBuildDoesNotMeasureIsLeftOutNotShownAsZero) {
    const RunMeta meta{"doc.json", 2, 2, 15.0, 1};
    std::vector<PlayerResult> players = {
        Player(0, "every-video", Json::parse(R"({"levels_passed": 10})")),
        Player(1, "declines-videos", Json::parse(R"({"levels_passed": 20})")),
    };
    const Json bare = Summarize(meta, players);
    const Json& all = bare.at("groups").at("all");
    // 10 and 20 levels in half an hour are 20 and 40 per hour, with the median halfway.
    EXPECT_NEAR(all.at("per_hour").at("levels_passed").at("median").get<double>(), 30.0, 1e-9);
    // Money runs at 4 and 8 per hour, so p90 is 4 + 0.9 * 4 = 7.6.
    EXPECT_NEAR(all.at("per_hour").at("money_earned").at("p90").get<double>(), 7.6, 1e-9);
    for (const char* missing : {"cards_scratched", "shop_purchases", "videos_shown"})
        EXPECT_FALSE(all.at("per_hour").contains(missing)) << missing;
    EXPECT_FALSE(all.contains("fragments"));
    EXPECT_FALSE(all.contains("sign_ins_collected"));
    // An unreached threshold keeps its entry with a null day, unlike an unmeasured quantity, whose
    // key is absent.
    EXPECT_TRUE(all.at("thresholds").at("dollar_price").at("day").is_null());
    const std::string table = SummaryTable(bare);
    EXPECT_NE(table.find("not within 2 days"), std::string::npos) << table;
    EXPECT_EQ(table.find("fragments"), std::string::npos) << table;

    // A build with the features: measured for everyone, zeros included.
    players[0].counters["shop_purchases"] = {{"money", 1}, {"fragment", 0}};
    players[1].counters["shop_purchases"] = {{"money", 0}, {"fragment", 0}};
    players[0].counters["signin_days"] = 1;
    players[1].counters["signin_days"] = 0;
    players[0].fragments.emplace();
    (*players[0].fragments)["IPhone"] = {5.0, 2};
    // An engaged but empty map means fragments were measured and none were found; this player
    // still counts in "of" below.
    players[1].fragments.emplace();
    players[0].thresholds["dollar_price"] = ThresholdReach{2, 0.4};
    const Json full = Summarize(meta, players);
    const Json& g = full.at("groups").at("all");
    // The kinds of purchase are added together: 1 + 0 in half an hour is 2 per hour, against 0 for
    // the other player, so the median is 1.
    EXPECT_NEAR(g.at("per_hour").at("shop_purchases").at("median").get<double>(), 1.0, 1e-9);
    // Sign-ins are a count per player, not a rate: between 0 and 1, p90 is 0.9.
    EXPECT_NEAR(g.at("sign_ins_collected").at("p90").get<double>(), 0.9, 1e-9);
    const Json& iphone = g.at("fragments").at("IPhone");
    EXPECT_EQ(iphone.at("completed"), 1);
    EXPECT_EQ(iphone.at("of"), 2);
    EXPECT_NEAR(iphone.at("per_hour").at("median").get<double>(), 5.0, 1e-9);
    EXPECT_EQ(g.at("thresholds").at("dollar_price").at("reached"), 1);
    // Only the player who reached the threshold contributes a day, so the median is that player's
    // day 2.
    EXPECT_NEAR(g.at("thresholds").at("dollar_price").at("day").at("median").get<double>(), 2.0,
                1e-9);
    // By behaviour: each group holds its own players only.
    EXPECT_EQ(full.at("groups").at("declines-videos").at("players"), 1);
    EXPECT_NEAR(full.at("groups")
                    .at("declines-videos")
                    .at("per_hour")
                    .at("levels_passed")
                    .at("median")
                    .get<double>(),
                40.0, 1e-9);
}

}  // namespace
