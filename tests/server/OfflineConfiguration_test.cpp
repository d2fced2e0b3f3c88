// An offline configuration document is checked exactly as the answer the server would send
// for it: the same reasons, the same records.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "server/NetInfoMgr.h"
#include "support/PrefsFixture.h"
#include "tools/server/ConfigDocument.h"

namespace {

// Returns the file's own characters rather than a parsed and rewritten copy: the cases below cut
// it at a fixed length and search for text with the file's spacing.
std::string FixtureText() {
    std::ifstream in(std::string(TUMBLE_TEST_FIXTURES) + "/config.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // A missing `from` fails the test but does not stop it, so the next line checks again;
    // replace() at npos would throw.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Adds nothing to the base; it gives these tests their own suite name along with the base's
// NewScene.
class OfflineConfigurationTest : public testsupport::PrefsFixture {};

TEST_F(OfflineConfigurationTest, AFileIsRefusedOrTakenJustAsTheServersAnswerForIt) {
    auto broken = nlohmann::ordered_json::parse(FixtureText());
    broken["init"]["fever_exp"] = "lots";
    auto noInit = nlohmann::ordered_json::parse(FixtureText());
    noInit.erase("init");
    auto initAsText = nlohmann::ordered_json::parse(FixtureText());
    initAsText["init"] = initAsText["init"].dump();
    // Each file here is valid JSON, because the served side has to parse it before wrapping it.
    // Text that does not parse is covered by the next test.
    const struct {
        const char* name;
        std::string file;
        std::string reason;
    } cases[] = {
        {"the fixture", FixtureText(), ""},
        {"init as JSON text", initAsText.dump(), ""},
        {"a bad value", broken.dump(2), "Configuration error: init.fever_exp"},
        {"no init", noInit.dump(), "Configuration error: init"},
        {"not an object", "[1, 2]", "Configuration error: data"},
    };
    for (const auto& c : cases) {
        // Each side gets a fresh scene and manager, so records installed by the offline run cannot
        // make the served run look successful.
        NewScene();
        NetInfoMgr* offline = NetInfoMgr::GetInstance();
        const std::string offlineReason =
            offline->ApplyConfigurationBody(NetInfoMgr::OfflineAnswerBody(c.file));
        // Copied out now, because the NewScene below replaces the manager it is read from.
        const auto offlineInit = offline->InitData.first_reward;
        NewScene();
        NetInfoMgr* online = NetInfoMgr::GetInstance();
        const std::string servedReason = online->ApplyConfigurationBody(
            ConfigDocument::RootDataBody(nlohmann::ordered_json::parse(c.file)));
        EXPECT_EQ(offlineReason, c.reason) << c.name;
        EXPECT_EQ(offlineReason, servedReason) << c.name;
        EXPECT_EQ(offlineInit, online->InitData.first_reward) << c.name;
        // The record is filled exactly when the reason is empty, so a refusal that still installed
        // data would fail here.
        EXPECT_EQ(offlineInit.has_value(), c.reason.empty()) << c.name;
    }
}

TEST_F(OfflineConfigurationTest, TextTheServerCouldNotServeIsRefusedWithTheDownloadsReasons) {
    // 60 arrays inside an object make 61 levels of well-formed JSON, so depth is the sole ground
    // for refusing it.
    const std::string deep = "{\"init\":" + std::string(60, '[') + std::string(60, ']') + "}";
    // In the number case the old text value moves to a new member "x": `"inter_count": "5"` would
    // become `"inter_count": 1e400, "x": "5"`. The document stays well formed apart from the
    // number, and the reason can name the member. The cut case keeps the first 200 characters,
    // which leaves the outer object open.
    const struct {
        const char* name;
        std::string file;
        std::string reason;
    } cases[] = {
        {"not JSON", "<html>oops</html>", "Configuration error: the answer is not a JSON document"},
        {"empty", "", "Configuration error: the answer is not a JSON document"},
        {"cut short", FixtureText().substr(0, 200),
         "Configuration error: the answer is not a JSON document"},
        {"a number beyond double range",
         Replaced(FixtureText(), "\"inter_count\": \"", "\"inter_count\": 1e400, \"x\": \""),
         "Configuration error: inter_count"},
        {"nested too deeply", deep, "Configuration error: the answer is nested too deeply"},
        // Text after the document cannot smuggle members into the answer around it.
        {"a second document after it", FixtureText() + R"(, "code": 0)",
         "Configuration error: the answer is not a JSON document"},
    };
    for (const auto& c : cases) {
        NewScene();
        NetInfoMgr* mgr = NetInfoMgr::GetInstance();
        // The raw text goes in unparsed, so OfflineAnswerBody has to cope with any input, even an
        // empty file, and still give a body that is refused with the right reason.
        EXPECT_EQ(mgr->ApplyConfigurationBody(NetInfoMgr::OfflineAnswerBody(c.file)), c.reason)
            << c.name;
        EXPECT_FALSE(mgr->InitData.first_reward.has_value()) << c.name;
    }
}

}  // namespace
