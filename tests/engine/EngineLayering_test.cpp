// The engine layer knows nothing of the game: no file under src/engine includes a header of
// a game subsystem.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

TEST(EngineLayering, NoEngineFileIncludesAGameHeader) {
    const std::filesystem::path root = TUMBLE_SOURCE_DIR "/src/engine";
    ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
    // The directory must come straight after the opening quote, so `#include "ui/Button.h"`
    // matches while `#include "engine/ui/Text.h"` does not. Blanks before and after the `#` are
    // allowed, and includes in angle brackets are not matched.
    const std::regex gameInclude(
        R"re(^\s*#\s*include\s*"(core|data|server|playfield|ui|minigames|ads|audio)/)re");
    std::vector<std::string> offenders;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        // Lines count from 1, so an offender prints as `path:line: text`.
        for (int n = 1; std::getline(in, line); ++n)
            if (std::regex_search(line, gameInclude))
                offenders.push_back(entry.path().string() + ":" + std::to_string(n) + ": " + line);
    }
    // With no files scanned the offender list would be empty and the check below would pass, so a
    // wrong root has to fail here.
    EXPECT_GT(files, 50) << "the engine's sources were not found";
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

}  // namespace
