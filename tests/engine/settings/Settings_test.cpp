/*
 * Checks how Settings are loaded from JSON and validated, using the shipped settings file and
 * small files written to a temporary folder. Load either returns a filled Settings or throws a
 * SettingsError, whose Member() names the faulty member and is empty when the file as a whole is
 * at fault. Unknown members do not stop a load; they appear as warnings, which the tests read
 * through a LogCapture created before the call. The advertising key gets its own test because it
 * must stay out of descriptions and messages.
 */
#include "engine/settings/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using engine::Settings;
using engine::SettingsError;

const char* kShipped = TUMBLE_SOURCE_DIR "/assets/settings.json";

TEST(Settings, TheShippedFileLoadsAndSpellsOutEveryMember) {
    testsupport::LogCapture log;
    Settings settings = Settings::Load(kShipped);
    // Any log output at all fails this check, so a misspelt member in the shipped file is caught
    // through the warning it causes.
    EXPECT_EQ(log.Text(), "") << "no unknown members";
    EXPECT_EQ(settings.gameCode.size(), 5u);

    std::ifstream in(kShipped);
    // ordered_json keeps the members in file order, whereas the plain json type would sort them by
    // name. The comparison below therefore checks the order as well as the set of names.
    const auto document = nlohmann::ordered_json::parse(in);
    std::vector<std::string> names;
    for (const auto& [name, value] : document.items()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, Settings::MemberNames());
}

TEST(Settings, AbsentMembersKeepTheirDefaultsAndUnknownOnesAreWarnedAbout) {
    testsupport::TempDir tmp;
    auto file =
        tmp.Write("settings.json", R"({"gameCode": "12345", "fillRate": 0, "colour": "blue"})");
    testsupport::LogCapture log;
    Settings settings = Settings::Load(file);
    EXPECT_EQ(settings.gameCode, "12345");
    // A zero written in the file is a real value and must not be taken for an absent member.
    EXPECT_EQ(settings.fillRate, 0.0);
    EXPECT_EQ(settings.serverUrl, Settings{}.serverUrl);
    EXPECT_NE(log.Text().find("[warning]"), std::string::npos);
    EXPECT_NE(log.Text().find("\"colour\""), std::string::npos) << log.Text();
}

TEST(Settings, AWrongTypeOrBadValueIsAnErrorNamingTheMember) {
    // Each text holds one faulty member, so the member reported does not depend on the order in
    // which members are checked.
    struct Case {
        const char* json;
        const char* member;
    };
    const Case cases[] = {
        {R"({"gameCode": 20417})", "gameCode"},
        {R"({"gameCode": "2041"})", "gameCode"},
        {R"({"gameCode": "2041a"})", "gameCode"},
        {R"({"serverUrl": "ftp://127.0.0.1"})", "serverUrl"},
        {R"({"serverUrl": "http://127.0.0.1:8080/"})", "serverUrl"},
        {R"({"serverUrl": "http://host/x?y=1"})", "serverUrl"},
        {R"({"channel": ""})", "channel"},
        {R"({"packageName": "tumble"})", "packageName"},
        {R"({"feedbackEmail": "me@host?subject=x"})", "feedbackEmail"},
        {R"({"appVersion": "1.7"})", "appVersion"},
        {R"({"appVersion": "1.8.0"})", "appVersion"},
        {R"({"appVersion": 1.8})", "appVersion"},
        {R"({"adAppId": "A3F5C7E9B1D2C4"})", "adAppId"},
        {R"({"rewardedPlacementId": "b7d1e4a2c9f30"})", "rewardedPlacementId"},
        {R"({"interstitialPlacementId": null})", "interstitialPlacementId"},
        {R"({"adTestMode": "yes"})", "adTestMode"},
        {R"({"fillRate": 1.5})", "fillRate"},
        {R"({"loadFailureRate": -0.1})", "loadFailureRate"},
        {R"({"playFailureRate": true})", "playFailureRate"},
        {R"({"isTest": 1})", "isTest"},
        {R"({"adVideoSeconds": -1})", "adVideoSeconds"},
        {R"({"adLoadSeconds": 7200})", "adLoadSeconds"},
        {R"({"adSeed": -3})", "adSeed"},
        {R"({"adSeed": 1.5})", "adSeed"},
        {R"({"storePageUrl": "market://details?id="})", "storePageUrl"},
    };
    testsupport::TempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto file = tmp.Write("settings.json", c.json);
        try {
            Settings::Load(file);
            // Reached when Load returns without throwing. ADD_FAILURE records the failure and lets
            // the loop go on to the remaining cases.
            ADD_FAILURE() << "loaded";
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.Member(), c.member);
            std::string message = e.what();
            // The name is searched for with its quotes, so a longer member name that contains it
            // cannot satisfy the check.
            EXPECT_NE(message.find(std::string("\"") + c.member + "\""), std::string::npos)
                << message;
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        }
    }
}

TEST(Settings, TheAdAppKeyNeverAppearsInDescriptionsOrErrors) {
    Settings settings;
    std::string description = settings.Describe();
    EXPECT_EQ(description.find(settings.adAppKey), std::string::npos) << description;
    EXPECT_NE(description.find("adAppKey=********"), std::string::npos) << description;
    EXPECT_NE(description.find("gameCode=" + settings.gameCode), std::string::npos);

    // The letters A to F in the first half are uppercase, which Validate must refuse. Setting the
    // member directly tests Validate without going through a file.
    settings.adAppKey = "0123456789ABCDEF0123456789abcdef";
    try {
        settings.Validate();
        ADD_FAILURE() << "an uppercase key passed";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.Member(), "adAppKey");
        // The message has to name the member without quoting the rejected value, unlike an error
        // that echoes its input.
        EXPECT_EQ(std::string(e.what()).find(settings.adAppKey), std::string::npos) << e.what();
    }
}

TEST(Settings, AFileThatIsMissingOrNotAJsonObjectIsAnError) {
    testsupport::TempDir tmp;
    // The three entries stand for a file that cannot be read, text that is not valid JSON, and
    // valid JSON whose top level is an array. The first path is deliberately never written.
    const std::filesystem::path files[] = {
        tmp.path() / "missing.json",
        tmp.Write("broken.json", R"({"gameCode": )"),
        tmp.Write("array.json", "[1, 2]"),
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        try {
            Settings::Load(file);
            ADD_FAILURE() << "loaded";
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.Member(), "");
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
}

}  // namespace
