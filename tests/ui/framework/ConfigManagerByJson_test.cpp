/*
 * Writes small JSON files into a temporary directory and checks how ConfigManagerByJson turns
 * their ConfigInfo list into a string dictionary. The scene is rooted at that directory, so a
 * reader given "Paths" finds Paths.json there. The tests cover entry order, what a second reader
 * does to the shared dictionary, and how bad input is reported.
 */
#include "ui/framework/ConfigManagerByJson.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scene/Scene.h"
#include "support/TempDir.h"
#include "ui/framework/JsonAnlysisException.h"

namespace {

// The scene takes its root from dir, so dir must stay declared first: members are built in
// declaration order and destroyed in reverse.
class ConfigManagerByJsonTest : public ::testing::Test {
  protected:
    ConfigManagerByJsonTest() : scene(dir.path().string()) {}
    testsupport::TempDir dir;
    engine::Scene scene;
};

TEST_F(ConfigManagerByJsonTest, AGoodFileFillsTheDictionaryInFileOrder) {
    dir.Write("Paths.json", R"({"ConfigInfo": [{"Key": "Zeta", "Value": "UIPrefabs/Zeta"},
        {"Key": "Alpha", "Value": "UIPrefabs/Alpha"}, {"Key": "Empty", "Value": ""}]})");
    ConfigManagerByJson config("Paths");
    EXPECT_EQ(config.GetAppSettingMaxNumber(), 3);
    auto dict = config.AppSetting();
    ASSERT_EQ(dict->size(), 3u);
    // Zeta comes before Alpha in the file; a container sorted by key would put Alpha first.
    EXPECT_EQ(dict->begin()->first, "Zeta");
    EXPECT_EQ(dict->at("Alpha"), "UIPrefabs/Alpha");
    EXPECT_EQ(dict->at("Empty"), "");

    // A second reader replaces the shared dictionary; the first one's copy stays as it was.
    dir.Write("Other.json", R"({"ConfigInfo": [{"Key": "Only", "Value": "x"}]})");
    ConfigManagerByJson other("Other");
    EXPECT_EQ(other.GetAppSettingMaxNumber(), 1);
    EXPECT_EQ(dict->size(), 3u);
    ConfigManagerByJson none("");
    EXPECT_EQ(none.GetAppSettingMaxNumber(), 0);
}

TEST_F(ConfigManagerByJsonTest, AMissingOrBrokenFileRaisesJsonAnlysisExceptionNamingThePath) {
    const struct {
        const char* path;
        const char* text;  // null: no file
    } cases[] = {
        {"Absent", nullptr},
        {"NotJson", "{\"ConfigInfo\": ["},
        {"NoList", R"({"ConfigInfo": {"Key": "a", "Value": "b"}})"},
        {"NoValue", R"({"ConfigInfo": [{"Key": "a"}]})"},
        {"NumberValue", R"({"ConfigInfo": [{"Key": "a", "Value": 3}]})"},
        {"TopLevelList", R"([{"Key": "a", "Value": "b"}])"},
    };
    // Any other exception type escapes the catch and fails the test. ADD_FAILURE does not stop the
    // loop, so the remaining cases still run. The message carries the path as the caller gave it,
    // without the .json extension.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.text) dir.Write(std::string(c.path) + ".json", c.text);
        try {
            ConfigManagerByJson config(c.path);
            ADD_FAILURE() << "no exception";
        } catch (const JsonAnlysisException& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("ConfigManagerByJson/InitAndAnalysisJson()/Json Analysis "
                                  "Exception ! Parameter jsonPath=") +
                          c.path);
        }
    }
}

TEST_F(ConfigManagerByJsonTest, ARepeatedKeyIsADictionaryError) {
    dir.Write("Twice.json",
              R"({"ConfigInfo": [{"Key": "a", "Value": "1"}, {"Key": "a", "Value": "2"}]})");
    // The file is well-formed, so the fault is the repeated key itself: neither "1" nor "2"
    // silently wins.
    EXPECT_THROW(ConfigManagerByJson("Twice"), std::invalid_argument);
}

}  // namespace
