// The economy simulator, run as a live-ops engineer would: small runs of the tumble-sim
// binary on the default document and on changed ones.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ServerProcess.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string kDefaultConfig = std::string(TUMBLE_SOURCE_DIR) + "/assets/config/default.json";

// Binary mode because the charts are read through here as well as the text files. A missing file
// gives an empty string.
std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// tumble-sim on `config`: 3 players x 2 days x 2 minutes, seed 4, into `out`; more flags in
/// `extra`.
ProcessResult Sim(const std::string& config, const std::string& out,
                  const std::vector<std::string>& extra) {
    std::vector<std::string> argv = {std::string(TUMBLE_BINARY_DIR) + "/tumble-sim",
                                     "--config",
                                     config,
                                     "--players",
                                     "3",
                                     "--days",
                                     "2",
                                     "--minutes-per-day",
                                     "2",
                                     "--seed",
                                     "4",
                                     "--out",
                                     out};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return RunProcess(argv);
}

// at() throws when a member is missing, so a renamed one fails the test instead of reading as 0.
double MedianPerHour(const Json& summary, const std::string& key) {
    return summary.at("groups").at("all").at("per_hour").at(key).at("median").get<double>();
}

/// The default document with each dollar_weight row redrawn so that a money obstacle pays
/// twice the cents it pays on average under the default.
Json TwiceTheMoneyPerObstacle() {
    Json doc = Json::parse(Text(kDefaultConfig));
    // What the five columns of a row pay, in the order of its weights; the search below relies on
    // the rising order.
    const double cents[] = {1, 2, 5, 10, 50};
    // `row` refers into `doc`, so assigning to it changes the document in place.
    for (auto& [threshold, row] : doc["init"]["dollar_weight"].items()) {
        double sum = 0, expected = 0;
        for (int i = 0; i < 5; ++i) {
            // The document holds its weights as strings, so they are converted here and written
            // back as strings below.
            const double w = std::stod(row[i].get<std::string>());
            sum += w;
            expected += w * cents[i];
        }
        // The weights need not add up to 1, hence the division. Weights 1, 1, 0, 0, 0 give a sum
        // of 2 and an expected 3, an average of 1.5 cents and a target of 3.
        const double target = 2 * expected / sum;
        // Finds the first amount not below the target. Starting at 1 keeps hi - 1 valid, and the
        // target must not exceed 50, so a default row may average at most 25 cents.
        int hi = 1;
        while (cents[hi] < target) ++hi;
        // Splits the weight between the two neighbouring amounts so that their average is the
        // target. For a target of 3 between 2 and 5 the share is 1/3, and 2 * 2/3 + 5 * 1/3 = 3.
        const double share = (target - cents[hi - 1]) / (cents[hi] - cents[hi - 1]);
        Json redrawn = Json::array({"0", "0", "0", "0", "0"});
        redrawn[hi - 1] = std::to_string(1.0 - share);
        redrawn[hi] = std::to_string(share);
        row = redrawn;
    }
    return doc;
}

TEST(TumbleSim, TheSameArgumentsGiveTheSameSummaryWhateverTheJobsAndSignInDaysAdvance) {
    TempFolder dir;
    const ProcessResult one = Sim(kDefaultConfig, dir.File("one"), {"--jobs", "1"});
    ASSERT_EQ(one.exitCode, 0) << one.output;
    const ProcessResult three = Sim(kDefaultConfig, dir.File("three"), {"--jobs", "3"});
    ASSERT_EQ(three.exitCode, 0) << three.output;
    // Compared as raw text, so even the order of players or the formatting of a number may not
    // depend on how many jobs ran.
    const std::string summary = Text(dir.File("one/summary.json"));
    EXPECT_EQ(summary, Text(dir.File("three/summary.json")));
    EXPECT_EQ(Text(dir.File("one/players.csv")), Text(dir.File("three/players.csv")));

    const Json s = Json::parse(summary);
    EXPECT_EQ(s.at("groups").at("all").at("players").get<int>(), 3);
    EXPECT_GT(MedianPerHour(s, "levels_passed"), 0.0);
    EXPECT_GT(MedianPerHour(s, "money_earned"), 0.0);
    EXPECT_NE(one.output.find("money earned ($)"), std::string::npos) << one.output;
    // Each player: no sign-in on the first calendar day, the series' first day on the next.
    const Json players = Json::parse(Text(dir.File("one/players.json")));
    // Without this check an empty list would skip the loop below and pass.
    ASSERT_EQ(players.at("players").size(), 3u);
    for (const Json& p : players.at("players")) {
        EXPECT_EQ(p.at("sign_in_day"), Json::array({0, 1})) << p.dump();
        // 2 days of 2 minutes are 240 s; the tolerance allows for the length of a frame.
        EXPECT_NEAR(p.at("play_seconds").get<double>(), 240.0, 0.1);
    }
    for (const char* chart : {"money.png", "videos.png", "thresholds.png"})
        EXPECT_EQ(Text(dir.File(std::string("one/") + chart)).substr(0, 4), "\x89PNG") << chart;
}

TEST(TumbleSim, TwoShardsMergedGiveWhatOneRunOfAllPlayersGives) {
    TempFolder dir;
    const ProcessResult whole = Sim(kDefaultConfig, dir.File("whole"), {"--jobs", "3"});
    ASSERT_EQ(whole.exitCode, 0) << whole.output;
    // Both shards get the same seed and player count as the whole run; the flag alone picks their
    // part, "1/2" and then "2/2".
    for (const char* k : {"1", "2"}) {
        const ProcessResult part = Sim(kDefaultConfig, dir.File(std::string("shard") + k),
                                       {"--jobs", "2", "--shard", std::string(k) + "/2"});
        ASSERT_EQ(part.exitCode, 0) << part.output;
    }
    // Three players do not split evenly: the first shard takes two and leaves one for the second.
    EXPECT_EQ(Json::parse(Text(dir.File("shard1/players.json"))).at("players").size(), 2u);
    const std::string tumbleSim = std::string(TUMBLE_BINARY_DIR) + "/tumble-sim";
    const ProcessResult merged = RunProcess(
        {tumbleSim, "merge", dir.File("shard1"), dir.File("shard2"), "--out", dir.File("merged")});
    ASSERT_EQ(merged.exitCode, 0) << merged.output;
    // Equal text means the merge works out its medians from the players themselves, as medians of
    // the two shards could not be combined into the same figures.
    EXPECT_EQ(Text(dir.File("merged/summary.json")), Text(dir.File("whole/summary.json")));
    EXPECT_EQ(Text(dir.File("merged/players.csv")), Text(dir.File("whole/players.csv")));

    // One shard alone is not the run.
    const ProcessResult half =
        RunProcess({tumbleSim, "merge", dir.File("shard1"), "--out", dir.File("half")});
    // The merge has to notice the gap and fail, not sum up two players as if they were all three.
    EXPECT_EQ(half.exitCode, 1);
    EXPECT_NE(half.output.find("a shard is missing"), std::string::npos) << half.output;
}

TEST(TumbleSim, ADocumentPayingTwiceTheMoneyPerObstacleShowsMoreMoneyPerHourInTheComparison) {
    TempFolder dir;
    const std::string twice = dir.File("twice.json");
    // The stream closes with this statement, so the simulator finds a complete file.
    std::ofstream(twice) << TwiceTheMoneyPerObstacle().dump(2);
    const ProcessResult r = Sim(kDefaultConfig, dir.File("out"), {"--compare", twice});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The results of the main document go straight into the output folder, those of the compared
    // one into its "compare" subfolder.
    const Json a = Json::parse(Text(dir.File("out/summary.json")));
    const Json b = Json::parse(Text(dir.File("out/compare/summary.json")));
    // The summary names the document by its file name, without the folder.
    EXPECT_EQ(b.at("run").at("config"), "twice.json");
    // Both runs use the same players, days and seed, so the redrawn money weights are the one
    // difference in the input.
    EXPECT_GT(MedianPerHour(b, "money_earned"), MedianPerHour(a, "money_earned"));
    EXPECT_NE(r.output.find("default.json  vs  twice.json"), std::string::npos) << r.output;
}

TEST(TumbleSim, ABrokenDocumentIsRefusedWithTheCheckersMemberPaths) {
    TempFolder dir;
    Json doc = Json::parse(Text(kDefaultConfig));
    doc["init"]["fever_exp"] = "lots";
    // A second bad member, at the top level, shows that the checker goes on after its first
    // finding and names both.
    doc["inter_count"] = "-3";
    const std::string broken = dir.File("broken.json");
    std::ofstream(broken) << doc.dump(2);
    const ProcessResult r = Sim(broken, dir.File("out"), {});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("refused by the configuration checker"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("init.fever_exp"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("inter_count"), std::string::npos) << r.output;
    // The document is checked before anything is played; the same for the second one.
    const ProcessResult second = Sim(kDefaultConfig, dir.File("out2"), {"--compare", broken});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("init.fever_exp"), std::string::npos) << second.output;
    // The first document is valid, so a summary here would mean that it was played before the
    // second was checked.
    EXPECT_FALSE(std::ifstream(dir.File("out2/summary.json")).is_open());
}

}  // namespace
