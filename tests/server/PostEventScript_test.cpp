/*
 * Checks the event reports a client posts to its server: which fields a form carries and in what
 * order, where it is posted, which reports reach the developer log, and when the stored event day
 * moves. The fixture installs the game settings in its constructor, before a test body first calls
 * Instance(), because the reporter takes its version and channel from them. Forms are compared as
 * one flat string, so names, values and order are checked together.
 */
#include "server/PostEventScript.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ConstantConfiguration.h"
#include "core/GameSettings.h"
#include "data/DataMgr.h"
#include "engine/store/PlayerPrefs.h"
#include "support/PrefsFixture.h"

using CC = ConstantConfiguration;

namespace {

class PostEventScriptTest : public testsupport::PrefsFixture {
  protected:
    PostEventScriptTest() {
        engine::Settings settings;
        settings.gameCode = "10086";
        settings.appVersion = "1.9";
        settings.channel = "GooglePlay";
        settings.serverUrl = "http://127.0.0.1:9";
        GameSettings::Set(settings);
    }
    // Keeps the form's own order and writes a field with an empty value as "name=;", so it differs
    // from a field that is absent.
    static std::string Joined(const WWWForm& form) {
        std::string out;
        for (const auto& [name, value] : form) out += name + "=" + value + ";";
        return out;
    }
};

TEST_F(PostEventScriptTest, FormCarriesTheFieldsInWireOrderWithZeroCurrenciesBeforeTheProfile) {
    engine::PlayerPrefs::SetString(CC::LocalServerId, "42");
    PostEventScript* reporter = PostEventScript::Instance();
    EXPECT_EQ(Joined(reporter->BuildEventForm("9001", "19")),
              "gameCode=10086;userId=42;version=1.9;channel=GooglePlay;operateId=9001;"
              "params1=19;params2=0;params3=0;");
}

TEST_F(PostEventScriptTest, FormWithoutFirstParameterHasNoParams1FieldAtAll) {
    PostEventScript* reporter = PostEventScript::Instance();
    const WWWForm withEmpty = reporter->BuildEventForm("1002", std::string());
    const WWWForm without = reporter->BuildEventForm("1002", std::nullopt);
    EXPECT_EQ(Joined(without),
              "gameCode=10086;userId=;version=1.9;channel=GooglePlay;operateId=1002;"
              "params2=0;params3=0;");
    EXPECT_EQ(withEmpty.size(), without.size() + 1) << "an empty p1 is still a field";
}

TEST_F(PostEventScriptTest, FormReportsTheProfilesMoneyAndCoinsOnceItExists) {
    DataMgr* data = DataMgr::GetInstance();
    data->DataMgrStart();
    // The Alter calls take a difference, so subtracting the current balance lands on 0.35 whatever
    // the profile started with.
    data->AlterUserMoneyValue(0.35f - data->GetMoneyValue());
    data->AlterUserCoinValue(engine::BigInteger(12500) - data->GetCoinValue());
    const WWWForm form = PostEventScript::Instance()->BuildEventForm("1001", std::nullopt);
    // Without params1 the form has 7 fields, which puts params2 at index 5 and params3 at 6. The
    // assertion ends the test before a shorter form could be indexed past its end.
    ASSERT_EQ(form.size(), 7u);
    EXPECT_EQ(form[5], (std::pair<std::string, std::string>{"params2", "0.35"}));
    EXPECT_EQ(form[6], (std::pair<std::string, std::string>{"params3", "12500"}));
}

TEST_F(PostEventScriptTest, TakesVersionAndChannelFromTheSettingsAndPostsToTheLogPath) {
    PostEventScript* reporter = PostEventScript::Instance();
    EXPECT_EQ(reporter->version, "1.9");
    EXPECT_EQ(reporter->channal, "GooglePlay");
    EXPECT_EQ(PostEventScript::EventUrl(), "http://127.0.0.1:9/api/client/log");
}

TEST_F(PostEventScriptTest, DeveloperLogShowsOnlyAdProgressReports) {
    PostEventScript* reporter = PostEventScript::Instance();
    std::string shown;
    reporter->text = [&shown](const std::string& line) { shown += line; };
    reporter->SendEvent("1005");
    reporter->SendEvent("9100", "x");
    // Ids 1005 and 9100 must leave the log empty, while 9002 and 9099 below must appear, so 9099
    // is the highest id tested that is still shown.
    EXPECT_EQ(shown, "");
    reporter->SendEvent("9002", "19");
    reporter->SendNoParaEvent("9099");
    EXPECT_NE(shown.find("id:9002  p1:19"), std::string::npos) << shown;
    EXPECT_NE(shown.find("id:9099  p1:"), std::string::npos) << shown;
}

TEST_F(PostEventScriptTest, EventDayFollowsTodayOnlyOnceTheServerIdsAreKnown) {
    const int today = scene->wallClock().LocalNow().tm_mday;
    // Stores a day that cannot be today: 2 on the first of a month, otherwise 1. An update is
    // therefore visible on any date.
    engine::PlayerPrefs::SetInt(CC::event_day, today == 1 ? 2 : 1);
    PostEventScript::Instance();
    scene->Tick(0.02f);
    EXPECT_NE(engine::PlayerPrefs::GetInt(CC::event_day), today);

    NewScene();
    engine::PlayerPrefs::SetString(CC::user_servers_id, "7");
    PostEventScript::Instance();
    scene->Tick(0.02f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CC::event_day), today);
}

}  // namespace
