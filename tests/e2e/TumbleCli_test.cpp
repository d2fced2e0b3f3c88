/*
 * Runs the built tumble binary as a child process and judges it from outside, by exit code,
 * printed text and the files it leaves behind. The tests share nothing but the path helper, and
 * those that write files do so in a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/LoopbackHttpServer.h"
#include "support/ServerProcess.h"

namespace {

std::string TumbleBinary() {
    return std::string(TUMBLE_BINARY_DIR) + "/tumble";
}

TEST(TumbleCli, HelpListsEveryFlag) {
    ProcessResult r = RunProcess({TumbleBinary(), "--help"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // EXPECT rather than ASSERT, so one missing flag does not hide the others.
    for (const char* flag : {"--server-url", "--data-dir", "--settings", "--headless", "--seconds",
                             "--seed", "--autoplay", "--speed", "--screenshot", "--report"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST(TumbleCli, HeadlessRunStopsAfterItsGameSecondsAndWritesTheReportSaveAndLog) {
    TempFolder dir;
    const std::string data = dir.File("data");
    const std::string report = dir.File("r.json");
    const std::string noServer =
        "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort());
    ProcessResult r =
        RunProcess({TumbleBinary(), "--headless", "--seconds", "60", "--data-dir", data, "--report",
                    report, "--seed", "3", "--server-url", noServer});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(report);
    ASSERT_TRUE(in.good());
    const auto j = nlohmann::json::parse(in);
    // 3600 frames over 60 game seconds means a fixed step of 1/60 s; a different step breaks this
    // number.
    EXPECT_EQ(j.at("frames").get<int>(), 3600);
    EXPECT_NEAR(j.at("game_seconds").get<double>(), 60.0, 1e-3);
    EXPECT_TRUE(std::filesystem::exists(data + "/prefs.db"));
    EXPECT_TRUE(std::filesystem::exists(data + "/tumble.log"));
}

TEST(TumbleCli, BadFlagsAndABrokenSettingsFileFailWithAClearMessage) {
    TempFolder dir;
    ProcessResult neg = RunProcess({TumbleBinary(), "--headless", "--seconds", "-1"});
    EXPECT_NE(neg.exitCode, 0);
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    std::ofstream(dir.File("bad.json")) << "{ not json";
    ProcessResult bad = RunProcess({TumbleBinary(), "--headless", "--seconds", "1", "--data-dir",
                                    dir.File("d"), "--settings", dir.File("bad.json")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("settings"), std::string::npos) << bad.output;
}

}  // namespace
