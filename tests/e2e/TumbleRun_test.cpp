// Whole runs of the tumble binary: it starts as in use (loading screen, login and download
// against a real tumble-server, title screen, play on the start button) and reports the run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/ServerProcess.h"
#include "support/SqliteQuery.h"

namespace {

std::string TumbleBinary() {
    return std::string(TUMBLE_BINARY_DIR) + "/tumble";
}

/// The first column of every row of `sql` over the database at `path`, with `bind` as ?1.
std::vector<std::string> Column(const std::string& path, const std::string& sql,
                                const std::string& bind = {}) {
    // An empty `bind` means no parameter at all, so an empty string cannot be searched for. NULL
    // comes back as an empty string, and the size of the result is the number of rows.
    std::vector<std::string> values;
    for (const auto& row : testsupport::QueryRows(
             path, sql, bind.empty() ? std::nullopt : std::optional<std::string>(bind)))
        values.push_back(row.empty() ? "" : row.front().value_or(""));
    return values;
}

nlohmann::json ReadReport(const std::string& path) {
    std::ifstream in(path);
    // A missing or malformed report gives a discarded value instead of an exception; callers check
    // is_object() before they read members.
    return nlohmann::json::parse(in, nullptr, false);
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa"
    // occurs twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(TumbleRun, AutoplayLogsInReachesTheTitleTapsStartAndPlaysLevelsReportedToTheServer) {
    TempFolder dir;
    const std::string db = dir.File("server.db");
    std::string error;
    // The handle stays in scope until the test ends, because the game talks to this process for
    // its whole run and the database is read afterwards.
    auto server = ServerProcess::Start(
        {"--db", db, "--config", std::string(TUMBLE_SOURCE_DIR) + "/assets/config/default.json"},
        error);
    ASSERT_TRUE(server) << error;
    const std::string data = dir.File("data");
    const std::string report = dir.File("r.json");
    const ProcessResult r =
        RunProcess({TumbleBinary(), "--headless", "--autoplay", "--seconds", "60", "--seed", "1",
                    "--report", report, "--server-url",
                    "http://127.0.0.1:" + std::to_string(server->Port()), "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const nlohmann::json j = ReadReport(report);
    ASSERT_TRUE(j.is_object()) << "no report";
    EXPECT_TRUE(j.at("reached_title").get<bool>());
    EXPECT_EQ(j.at("waiting_reason"), "");
    const int passed = j.at("levels_passed").get<int>();
    const int rewardPassed = j.at("reward_levels_passed").get<int>();
    EXPECT_GE(passed, 2) << r.output;

    // The id that the game keeps in its own save links the two databases: the server files the
    // events of this player under the same value.
    const auto serverId =
        Column(data + "/prefs.db", "SELECT text_value FROM prefs WHERE key = 'LocalServerId'");
    ASSERT_EQ(serverId.size(), 1u);
    // Column would bind nothing for an empty id, and the event query would then match no row,
    // hiding the real cause.
    ASSERT_FALSE(serverId[0].empty());
    std::map<std::string, int> events;
    for (const std::string& id :
         Column(db, "SELECT operateId FROM events WHERE userId = ?1", serverId[0]))
        ++events[id];
    EXPECT_EQ(events["1001"], 1) << "the loading screen ends once";
    EXPECT_EQ(events["1002"], 1) << "the start button is tapped once";
    // With 6 levels passed, 2 of them reward levels, the server must hold 4 of these events.
    EXPECT_EQ(events["1005"], passed - rewardPassed) << "one per normal level passed";
    // The server started on a new database, so a second row would mean the game had registered
    // twice.
    EXPECT_EQ(Column(db, "SELECT id FROM users").size(), 1u);
}

TEST(TumbleRun, TheSameSeedAgainstTheSameServerGivesTheSameReportTwice) {
    TempFolder dir;
    std::string error;
    auto server =
        ServerProcess::Start({"--db", dir.File("server.db"), "--config",
                              std::string(TUMBLE_SOURCE_DIR) + "/assets/config/default.json"},
                             error);
    ASSERT_TRUE(server) << error;
    // Each run is a new installation (its own data folder), so both log in and download.
    auto run = [&](const std::string& name, const std::string& seed) {
        // `name` sets both the report file and the data folder, so two runs must not share one.
        const std::string report = dir.File(name + ".json");
        const ProcessResult r = RunProcess(
            {TumbleBinary(), "--headless", "--autoplay", "--seconds", "90", "--seed", seed,
             "--report", report, "--server-url",
             "http://127.0.0.1:" + std::to_string(server->Port()), "--data-dir", dir.File(name)});
        // An ASSERT would not compile here, since it returns without a value and this lambda
        // returns the report.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return ReadReport(report);
    };
    const nlohmann::json first = run("first", "3");
    // Checked before the comparison, so that two unreadable reports cannot stand in for two equal
    // ones.
    ASSERT_TRUE(first.is_object()) << "no report";
    ASSERT_TRUE(first.at("reached_title").get<bool>());
    ASSERT_GE(first.at("shots").get<int>(), 10) << "the run must play for the test to mean much";
    // The server already knows the first player by now, so this also shows that neither its stored
    // data nor a new user id leaks into the report.
    EXPECT_EQ(run("second", "3"), first);
    // And the seed matters: another one plays another game.
    EXPECT_NE(run("other", "4"), first);
}

// If a failed try takes no time, the pauses put the downloads at 0, 1, 3, 7, 15 and 31 s, and the
// next would fall at 61 s, after the end. Asking for five failures in the log leaves one to spare.
TEST(TumbleRun, WithTheServerDownTheGameWaitsOnTheLoadingScreenRetryingAndExitsOnTime) {
    TempFolder dir;
    const std::string report = dir.File("r.json");
    const ProcessResult r =
        RunProcess({TumbleBinary(), "--headless", "--autoplay", "--seconds", "60", "--seed", "1",
                    "--report", report, "--server-url",
                    "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()),
                    "--data-dir", dir.File("data")});
    // Running out of time while waiting for a server is a normal end, unlike a broken document
    // from a file, which ends the run with 1.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json j = ReadReport(report);
    ASSERT_TRUE(j.is_object()) << "no report";
    EXPECT_EQ(j.at("levels_passed").get<int>(), 0);
    EXPECT_FALSE(j.at("reached_title").get<bool>());
    EXPECT_EQ(j.at("waiting_reason"), "Cannot reach the server");
    // Time spent on the loading screen counts as game time, so the run still ends at 60 s.
    EXPECT_NEAR(j.at("game_seconds").get<double>(), 60.0, 1e-3);
    // Pauses of 1, 2, 4, 8, 16 and 30 s: six or more downloads tried within the minute.
    EXPECT_GE(Occurrences(r.output, "configuration download failed (Cannot reach the server)"), 5u)
        << r.output;
}

}  // namespace
