// Offline runs of the tumble binary: a configuration document from a file, no server, event
// reports to a file of JSON lines.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/ServerProcess.h"

namespace {

const std::string kDefaultConfig = std::string(TUMBLE_SOURCE_DIR) + "/assets/config/default.json";

// A file that cannot be opened gives an empty string, not an error, so callers find out when they
// parse or compare the text.
std::string Text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A headless autoplay run of 60 s on `config` with seed 5 in `data`; more flags in `extra`.
ProcessResult Play(const std::string& config, const std::string& data,
                   const std::vector<std::string>& extra) {
    std::vector<std::string> argv = {std::string(TUMBLE_BINARY_DIR) + "/tumble",
                                     "--headless",
                                     "--autoplay",
                                     "--seconds",
                                     "60",
                                     "--seed",
                                     "5",
                                     "--config",
                                     config,
                                     "--data-dir",
                                     data};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return RunProcess(argv);
}

TEST(TumbleOffline, TheSameSeedAndDocumentGiveTheSameReportAndEventLogWithoutAnyServer) {
    // A server that counts what reaches it: the offline game asks it for nothing.
    testsupport::LoopbackHttpServer server;
    // Atomic because the server handles requests on its own threads while the test reads the
    // count.
    std::atomic<int> requests{0};
    // Runs before routing, so a request to an unknown path counts too; returning Unhandled lets
    // the server go on to answer as usual.
    server.server().set_pre_routing_handler([&requests](const auto&, auto&) {
        ++requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    ASSERT_TRUE(server.Start());
    TempFolder dir;
    std::string reports[2], logs[2];
    // The runs differ in nothing but their file names. Separate data folders keep the second from
    // starting on the save of the first, which could change its game.
    for (int run = 0; run < 2; ++run) {
        const std::string n = std::to_string(run);
        const ProcessResult r =
            Play(kDefaultConfig, dir.File("data" + n),
                 {"--report", dir.File("r" + n + ".json"), "--event-log",
                  dir.File("e" + n + ".jsonl"), "--server-url", server.Url("")});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        reports[run] = Text(dir.File("r" + n + ".json"));
        logs[run] = Text(dir.File("e" + n + ".jsonl"));
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_EQ(logs[0], logs[1]);
    // Without an event log the reports go nowhere, not to the server.
    const ProcessResult quiet =
        Play(kDefaultConfig, dir.File("data2"), {"--server-url", server.Url("")});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    EXPECT_EQ(requests.load(), 0);

    // Parsing throws on empty text, so two missing reports cannot pass as equal ones.
    const auto report = nlohmann::json::parse(reports[0]);
    EXPECT_TRUE(report.at("reached_title").get<bool>());
    EXPECT_EQ(report.at("waiting_reason"), "");
    const int passed = report.at("levels_passed").get<int>();
    // Some play is needed here, or the event counts below would compare zero with zero.
    EXPECT_GE(passed, 2);

    // One report per line, its form's fields in wire order.
    std::map<std::string, int> ids;
    std::istringstream lines(logs[0]);
    for (std::string line; std::getline(lines, line);) {
        // With exceptions off, a bad line becomes a discarded value, which fails the object check
        // and gets printed. The ordered type keeps members as written; the plain one would sort
        // them by key and make the check of the first field meaningless.
        const auto event = nlohmann::ordered_json::parse(line, nullptr, false);
        ASSERT_TRUE(event.is_object()) << line;
        ASSERT_GE(event.size(), 7u) << line;
        EXPECT_EQ(event.begin().key(), "gameCode") << line;
        ++ids[event.at("operateId").get<std::string>()];
    }
    // An id that was never logged reads as 0 from the map, so a missing event fails the comparison
    // instead of throwing.
    EXPECT_EQ(ids["1001"], 1) << "the loading screen ends once";
    EXPECT_EQ(ids["1002"], 1) << "the start button is tapped once";
    // Reward levels send no 1005 event: with 5 levels passed, 1 of them a reward level, the log
    // must hold 4.
    EXPECT_EQ(ids["1005"], passed - report.at("reward_levels_passed").get<int>());
}

TEST(TumbleOffline, ABrokenDocumentWaitsWithTheDownloadsReasonAndEndsAHeadlessRunWithAnError) {
    TempFolder dir;
    auto broken = nlohmann::ordered_json::parse(Text(kDefaultConfig));
    // The document stays valid JSON and has one member of the wrong kind, so the failure must come
    // from checking the members, not from parsing.
    broken["init"]["fever_exp"] = "lots";
    const struct {
        const char* name;
        std::string text;
        std::string reason;
    } cases[] = {
        {"a bad member", broken.dump(2), "Configuration error: init.fever_exp"},
        {"not JSON", "{\"init\": ", "Configuration error: the answer is not a JSON document"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string file = dir.File("config" + std::to_string(n) + ".json");
        const std::string report = dir.File("r" + std::to_string(n) + ".json");
        std::ofstream(file) << c.text;
        // The file and report names are already built when n++ runs, and it yields the old value,
        // so the first case uses config0.json, r0.json and data0, the second config1.json, r1.json
        // and data1.
        const ProcessResult r =
            Play(file, dir.File("data" + std::to_string(n++)), {"--report", report});
        EXPECT_EQ(r.exitCode, 1) << c.name << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.name << r.output;
        const auto j = nlohmann::json::parse(Text(report), nullptr, false);
        ASSERT_TRUE(j.is_object()) << c.name;
        // The output has to contain the reason somewhere; the report must hold exactly that text.
        EXPECT_EQ(j.at("waiting_reason"), c.reason) << c.name;
        EXPECT_FALSE(j.at("reached_title").get<bool>()) << c.name;
        // Of the 60 s asked for, less than one may pass: a document from a file is not tried again
        // and again as a download is.
        EXPECT_LT(j.at("game_seconds").get<double>(), 1.0) << c.name << ": it does not wait";
    }
    const ProcessResult missing = Play(dir.File("nowhere.json"), dir.File("data"), {});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("cannot read the configuration document"), std::string::npos)
        << missing.output;
}

}  // namespace
