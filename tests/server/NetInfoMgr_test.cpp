/*
 * Checks the manager that builds the request URLs, makes the local user id, sets the retry pause
 * and takes in the downloaded configuration. The fixture class puts known settings and a fixed
 * clock in place first, so URLs and ids can be compared with literal text. ApplyConfigurationBody
 * takes a whole answer body and returns an empty string when it installs the records, or a reason
 * when it refuses them. The refusal cases therefore check both the returned reason and that the
 * records are still empty.
 */
#include "server/NetInfoMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "core/ConstantConfiguration.h"
#include "core/GameSettings.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Clock.h"
#include "support/PrefsFixture.h"

using CC = ConstantConfiguration;
using engine::PlayerPrefs;

namespace {

std::string FixtureText() {
    std::ifstream in(std::string(TUMBLE_TEST_FIXTURES) + "/config.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A configuration answer as the server sends it, with `data` as given.
std::string Answer(const nlohmann::ordered_json& data) {
    // ordered_json keeps the members in the order written here, and data goes in unchanged, so a
    // test can pass init either as an object or as text.
    nlohmann::ordered_json root;
    root["code"] = 0;
    root["msg"] = "success";
    root["data"] = data;
    return root.dump();
}

// The settings and the clock are set in the constructor, before a test body first asks for the
// manager, because the expected URLs and the user id depend on them.
class NetInfoMgrTest : public testsupport::PrefsFixture {
  protected:
    NetInfoMgrTest() {
        engine::Settings settings;
        settings.serverUrl = "http://game.example:8080";
        settings.gameCode = "20417";
        settings.channel = "GooglePlay";
        settings.appVersion = "1.8";
        settings.packageName = "com.tumble.game";
        GameSettings::Set(settings);
        // 1767225600400 ms is 1767225600.4 s, which rounds down to the 1767225600 expected at the
        // start of the user id.
        scene->setWallClock(std::make_unique<engine::FakeWallClock>(1767225600400LL));
    }
};

TEST_F(NetInfoMgrTest, BuildsTheLoginAndConfigurationUrlsFromTheSettings) {
    NetInfoMgr* mgr = NetInfoMgr::GetInstance();
    EXPECT_EQ(mgr->LoginUrl,
              "http://game.example:8080/api/client/user/getId?gameCode=20417&channel=GooglePlay"
              "&version=1.8");
    EXPECT_EQ(mgr->ConfigUrl,
              "http://game.example:8080/api/client/config?gameCode=20417&channel=GooglePlay"
              "&version=1.8");
    EXPECT_EQ(mgr->GameCode, "20417");
    EXPECT_EQ(mgr->Channel, "GooglePlay");
    EXPECT_FALSE(mgr->IsEnterGame);
}

TEST_F(NetInfoMgrTest, LoginUrlAppendsTheUserIdIdentifiersAndPackageEncoded) {
    NetInfoMgr* mgr = NetInfoMgr::GetInstance();
    EXPECT_EQ(mgr->BuildLoginRequestUrl("17672256004123", "aaaaaaaaaa", "bbbbbbbbbbbb"),
              mgr->LoginUrl +
                  "&randomKey=17672256004123&gaid=aaaaaaaaaa&androidId=bbbbbbbbbbbb"
                  "&packageName=com.tumble.game");
    // Identifiers come from outside the game: they cannot add query members.
    EXPECT_EQ(mgr->BuildLoginRequestUrl("1", "a&b=c", "x y"),
              mgr->LoginUrl + "&randomKey=1&gaid=a%26b%3Dc&androidId=x%20y" +
                  "&packageName=com.tumble.game");
}

TEST_F(NetInfoMgrTest, UserIdIsTheRoundedUtcSecondsAndFourRandomDigitsStoredOnce) {
    NetInfoMgr* mgr = NetInfoMgr::GetInstance();
    const std::string id = mgr->EnsureLocalUserId();
    // regex_match must cover the whole id: ten digits of seconds, one digit from 0 to 9 and three
    // from 1 to 9, 14 characters in all.
    EXPECT_TRUE(std::regex_match(id, std::regex("1767225600[0-9][1-9]{3}"))) << id;
    EXPECT_EQ(PlayerPrefs::GetString(CC::LocalUserId), id);
    EXPECT_EQ(mgr->EnsureLocalUserId(), id) << "a stored id is kept";
}

TEST_F(NetInfoMgrTest, RetryPauseDoublesFromOneSecondUpToThirty) {
    // The pause is 2 to the power of the failure count, capped: 0 failures give 1 s, 4 give 16 s,
    // and 5 would give 32 s but are held at 30.
    const float expected[] = {1, 2, 4, 8, 16, 30, 30};
    for (int failures = 0; failures < 7; ++failures)
        EXPECT_EQ(NetInfoMgr::RetryDelaySeconds(failures), expected[failures]) << failures;
}

TEST_F(NetInfoMgrTest, AcceptsTheFixtureConfigurationAndInstallsItsRecords) {
    NetInfoMgr* mgr = NetInfoMgr::GetInstance();
    const auto data = nlohmann::ordered_json::parse(FixtureText());
    // An empty reason means the answer was accepted and its records are in place.
    EXPECT_EQ(mgr->ApplyConfigurationBody(Answer(data)), "");
    EXPECT_EQ(mgr->InitData.first_reward, data["init"]["first_reward"].get<std::string>());
    EXPECT_EQ(mgr->NetServerData.nt_switch, data["nt_switch"].get<std::string>());
}

TEST_F(NetInfoMgrTest, RefusedConfigurationsNameTheirReasonAndLeaveTheRecords) {
    auto broken = nlohmann::ordered_json::parse(FixtureText());
    broken["init"]["fever_exp"] = "lots";
    auto noInit = nlohmann::ordered_json::parse(FixtureText());
    noInit.erase("init");
    auto negative = nlohmann::ordered_json::parse(FixtureText());
    // "-1" reads as a number, unlike "lots", but is refused all the same: the value has to be in
    // range too.
    negative["init"]["fever_exp"] = "-1";
    // init as the server sends it, as text, with a number beyond double range in it.
    auto hugeInInit = nlohmann::ordered_json::parse(FixtureText());
    // 1e400 lies beyond the largest double, about 1.8e308, so it cannot be stored as a JSON number
    // and is spliced into the text instead. dump() without an indent writes no spaces, which the
    // searched text relies on; its 21 characters are the name, the colon and the quoted 0.5.
    std::string initText = hugeInInit["init"].dump();
    initText.replace(initText.find("\"reward_box_pr\":\"0.5\""), 21, "\"reward_box_pr\":1e400");
    hugeInInit["init"] = initText;
    std::string hugeInData = Answer(nlohmann::ordered_json::parse(FixtureText()));
    hugeInData.replace(hugeInData.find("\"inter_count\":\""), 15, "\"inter_count\":1e400,\"x\":");
    // A reason gives the path of the first thing at fault: members of init carry the prefix
    // "init.", while members of data, such as inter_count, stand alone. The two nesting cases are
    // well-formed JSON, so they must be refused for depth; the second has just 50 arrays inside
    // two objects.
    const struct {
        const char* name;
        std::string body;
        std::string reason;
    } cases[] = {
        {"garbage", "<html>oops</html>", "Configuration error: the answer is not a JSON document"},
        {"empty body", "", "Configuration error: the answer is not a JSON document"},
        {"no data", R"({"code":0,"msg":"success"})", "Configuration error: data"},
        {"data not an object", R"({"code":0,"data":"x"})", "Configuration error: data"},
        {"bad value", Answer(broken), "Configuration error: init.fever_exp"},
        {"missing init", Answer(noInit), "Configuration error: init"},
        {"negative experience", Answer(negative), "Configuration error: init.fever_exp"},
        {"huge number in the init text", Answer(hugeInInit),
         "Configuration error: init.reward_box_pr"},
        {"huge number in data", hugeInData, "Configuration error: inter_count"},
        // The probe's body: deep enough to overflow the stack of a recursive copy.
        {"nested far too deep",
         "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":0}",
         "Configuration error: the answer is nested too deeply"},
        {"deep inside data",
         R"({"code":0,"data":{"init":)" + std::string(50, '[') + std::string(50, ']') + "}}",
         "Configuration error: the answer is nested too deeply"},
    };
    // The cases share one scene, so a record left behind by one refusal would also show in the
    // cases after it.
    for (const auto& c : cases) {
        NetInfoMgr* mgr = NetInfoMgr::GetInstance();
        EXPECT_EQ(mgr->ApplyConfigurationBody(c.body), c.reason) << c.name;
        // The fixture has a first_reward, so an empty one here shows that nothing was installed.
        EXPECT_FALSE(mgr->InitData.first_reward.has_value()) << c.name;
        EXPECT_FALSE(mgr->IsEnterGame) << c.name;
    }
}

}  // namespace
