// The event-log ids are spelled in one place, ConstantConfiguration: no other game source
// writes one as a quoted text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(EventLogIds, OnlyConstantConfigurationSpellsAnEventLogId) {
    const std::filesystem::path root = TUMBLE_SOURCE_DIR "/src";
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    // The ranges of the id table: 1001-1013, 2001-2006, 9001-9006, 9101-9104.
    const std::regex quotedId(R"re("(10(0[1-9]|1[0-3])|200[1-6]|900[1-6]|910[1-4])")re");
    std::vector<std::string> offenders;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path& path = entry.path();
        const auto ext = path.extension();
        if (ext != ".h" && ext != ".cpp") continue;
        // The engine's ad network has error codes of its own in the same shape.
        if (path.lexically_relative(root).begin()->string() == "engine") continue;
        ++files;
        const bool home = path.filename() == "ConstantConfiguration.h";
        std::ifstream in(path);
        std::string line;
        int found = 0;
        for (int n = 1; std::getline(in, line); ++n) {
            if (!std::regex_search(line, quotedId)) continue;
            ++found;
            if (!home) offenders.push_back(path.string() + ":" + std::to_string(n) + ": " + line);
        }
        if (home) {
            EXPECT_EQ(found, 27) << "the id table is no longer whole in " << path;
        }
    }
    EXPECT_GT(files, 50) << "the game's sources were not found";
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
