/*
 * Checks the logging setup through its effects: the lines in the log file, the sinks and level of
 * spdlog's default logger, and the file's mode. That logger is global to the process, so each test
 * installs its own over a temporary folder and the fixture replaces it afterwards.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

// A file that can't be opened reads as an empty string, so only a search that must find something
// proves the file was there.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogTest : public ::testing::Test {
  protected:
    // Runs before dir_ is destroyed, so the default logger no longer writes into that folder by
    // then.
    void TearDown() override { engine::InitLoggingStderrOnly("info"); }
    testsupport::TempDir dir_;
};

TEST_F(LogTest, LinesGoToTheLogFileWithTheirLevelAndACallAgainReplacesTheLogger) {
    engine::InitLogging(dir_.path(), "info");
    engine::InitLogging(dir_.path(), "warn");
    spdlog::info("hidden-info-line");
    spdlog::warn("first-warning-line");
    // Without the flush the lines could still sit in the file sink's buffer when the file is read.
    spdlog::default_logger()->flush();

    std::string text = ReadAll(dir_.path() / engine::kLogFileName);
    EXPECT_EQ(text.find("hidden-info-line"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] first-warning-line"), std::string::npos) << text;
    EXPECT_EQ(spdlog::default_logger()->sinks().size(), 2u);
}

TEST_F(LogTest, TheLogFileIsReadableByItsOwnerOnlyWhateverTheUmask) {
    const auto file = dir_.path() / engine::kLogFileName;
    for (bool preexisting : {false, true}) {
        SCOPED_TRACE(preexisting ? "a file with mode 0666 was there" : "a new file");
        engine::InitLoggingStderrOnly("info");
        std::filesystem::remove(file);
        if (preexisting) {
            std::ofstream(file) << "old line\n";
            // Set explicitly, because the mode the stream creates the file with is cut down by the
            // umask.
            std::filesystem::permissions(file, std::filesystem::perms(0666));
        }
        // With no umask bits to help, 0600 can only come from the logging code itself.
        const mode_t old = umask(0);
        engine::InitLogging(dir_.path(), "info");
        umask(old);
        spdlog::warn("a line");
        struct stat st {};
        ASSERT_EQ(stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(LogTest, AnUnknownLevelLogsAtInfoWithAWarning) {
    engine::InitLogging(dir_.path(), "chatty");
    EXPECT_EQ(spdlog::get_level(), spdlog::level::info);
    spdlog::default_logger()->flush();
    EXPECT_NE(ReadAll(dir_.path() / engine::kLogFileName).find("\"chatty\""), std::string::npos);
}

TEST_F(LogTest, AnUnwritableFolderLeavesStderrLogging) {
    std::ofstream(dir_.path() / "file") << "x";
    // A regular file stands where the folder should be, so no log file can be created under it.
    engine::InitLogging(dir_.path() / "file", "debug");
    EXPECT_EQ(spdlog::default_logger()->sinks().size(), 1u);
    EXPECT_EQ(spdlog::get_level(), spdlog::level::debug);
}

}  // namespace
