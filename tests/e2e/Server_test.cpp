// tumble-server end to end: the real binary on loopback with a real SQLite file.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/ServerProcess.h"
#include "support/SqliteQuery.h"

namespace {

using nlohmann::ordered_json;
using Row = testsupport::SqlRow;

// TUMBLE_TEST_FIXTURES has to be a string literal supplied by the build, because the compiler
// joins it to "/config.json".
const std::string kFixture = TUMBLE_TEST_FIXTURES "/config.json";

// Member order is kept as in the file, which the order-sensitive comparisons below need. A missing
// or empty file makes the parse throw, so the calling test fails instead of going on with an empty
// document.
ordered_json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return ordered_json::parse(in);
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// server process is started on it. An existing file is replaced.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A NULL cell comes back as std::nullopt and an empty text as "", so tests can tell a dropped
// field from an empty one.
std::vector<Row> Query(const std::string& path, const std::string& sql) {
    return testsupport::QueryRows(path, sql);
}

/// A report as the game posts it; tests change or drop fields from here.
httplib::Params GameReport() {
    // Params is a multimap: tests change a value through find(), which needs the key to be
    // present, drop one with erase() and add one with emplace(). Each call builds a new map, so
    // changes do not leak between cases.
    return {{"gameCode", "10086"},     {"userId", "7"},       {"version", "1.8.0"},
            {"channel", "GooglePlay"}, {"operateId", "9001"}, {"params1", "19"},
            {"params2", "0.35"},       {"params3", "12500"}};
}

// Gives each test its own folder, database, server process and client. SetUp starts the server on
// the fixture; a test that needs another document or a second run on the same database calls
// RestartServer, and TearDown checks that the last process exits with 0.
class ServerTest : public ::testing::Test {
  protected:
    void SetUp() override { StartServer(kFixture); }

    // Runs even when SetUp failed, and server_ is null if the process did not start.
    void TearDown() override {
        if (server_) {
            EXPECT_EQ(server_->Stop(), 0) << "the server stops cleanly on SIGTERM";
        }
    }

    // Returns void because ASSERT_TRUE needs that, so the results go into members. The client is
    // rebuilt on every start, since the new process may listen on another port.
    void StartServer(const std::string& config) {
        std::string error;
        server_ = ServerProcess::Start({"--db", db_, "--config", config}, error);
        ASSERT_TRUE(server_) << error;
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    }

    // The old process must be gone before the new one opens the same db_. The file stays in place,
    // which is how stored ids can be checked across a restart.
    void RestartServer(const std::string& config) {
        ASSERT_EQ(server_->Stop(), 0);
        StartServer(config);
    }

    /// The id the server gives to `randomKey`, through the game's login query.
    std::optional<long long> Login(const std::string& randomKey) {
        // All parameters but randomKey are constant, so a different id can only come from the key.
        // The key goes into the URL unescaped and must therefore consist of URL-safe characters
        // such as digits.
        const auto res = client_->Get(
            "/api/client/user/getId?gameCode=10086&channel=GooglePlay"
            "&version=1.8.0&randomKey=" +
            randomKey +
            "&gaid=aaaaaaaaaa&androidId=bbbbbbbbbbbb"
            "&packageName=com.example.tumble");
        // No answer and any status other than 200 both give nullopt; a wrong code or msg in a 200
        // answer is recorded as a failure, but the id is still returned.
        if (!res || res->status != 200) return std::nullopt;
        const auto body = ordered_json::parse(res->body);
        EXPECT_EQ(body["code"], 0);
        EXPECT_EQ(body["msg"], "success");
        return body["data"].get<long long>();
    }

    // The order matters: db_ is initialized from folder_, and since members are destroyed in
    // reverse, the folder outlives the client and the server process.
    TempFolder folder_;
    std::string db_ = folder_.File("server.db");
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServerTest, LoginGivesEachRandomKeyOneIdThatSurvivesARestart) {
    const auto first = Login("17000000001234");
    const auto second = Login("17000000005678");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    // Compares two optionals, so a failed login (nullopt) does not match the stored id.
    EXPECT_EQ(Login("17000000001234"), first);

    RestartServer(kFixture);
    EXPECT_EQ(Login("17000000005678"), second);
    // A key first seen after the restart must not get an id already given out, as would happen if
    // numbering began anew with each process.
    const auto third = Login("17000000009999");
    ASSERT_TRUE(third);
    EXPECT_NE(*third, *first);
    EXPECT_NE(*third, *second);
}

TEST_F(ServerTest, LoginWithoutRandomKeyIsRefusedWithAOneLineReason) {
    const auto res = client_->Get("/api/client/user/getId?gameCode=10086&gaid=a&androidId=b");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 400);
    EXPECT_NE(res->body.find("randomKey"), std::string::npos);
    // The first newline must also be the last character: in a body of 40 characters it sits at
    // index 39. The check above has already ruled out an empty body.
    EXPECT_EQ(res->body.find('\n'), res->body.size() - 1);
    EXPECT_TRUE(Query(db_, "SELECT id FROM users").empty());
}

TEST_F(ServerTest, ConfigAnswersRootDataWithInitAsTextInDocumentOrder) {
    const auto res = client_->Get("/api/client/config?gameCode=10086&channel=GooglePlay");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const auto root = ordered_json::parse(res->body);
    EXPECT_EQ(root["code"], 0);
    EXPECT_EQ(root["msg"], "success");

    ordered_json expected = ReadJson(kFixture);
    ASSERT_TRUE(expected["init"].is_object());
    const ordered_json& data = root["data"];
    ASSERT_TRUE(data["init"].is_string());
    // ordered_json compares members in order, so this also checks the order is kept.
    EXPECT_EQ(ordered_json::parse(data["init"].get<std::string>()), expected["init"]);
    // The text form of init was compared above by its parsed content; copying it over leaves the
    // comparison of the whole document to check the other members and their order.
    expected["init"] = data["init"];
    EXPECT_EQ(data, expected);
}

TEST_F(ServerTest, ConfigWhoseInitIsAlreadyTextIsPassedThrough) {
    ordered_json document = ReadJson(kFixture);
    // Indented by two spaces, so the text has line breaks that parsing and dumping it again in
    // compact form would lose. The final comparison thus shows that the string arrives unchanged.
    const std::string initText = document["init"].dump(2);
    document["init"] = initText;
    const std::string config = folder_.File("text-init.json");
    WriteText(config, document.dump());
    RestartServer(config);

    const auto res = client_->Get("/api/client/config?gameCode=10086");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(ordered_json::parse(res->body)["data"], document);
}

TEST_F(ServerTest, LogPostStoresEachReportAsReceivedWithAnAbsentParams1AsNull) {
    auto withoutParams1 = GameReport();
    withoutParams1.erase("params1");
    withoutParams1.find("operateId")->second = "9003";
    // An empty userId has to be stored as an empty text, in contrast to the absent params1, which
    // becomes NULL.
    withoutParams1.find("userId")->second = "";
    for (const auto& form : {GameReport(), withoutParams1}) {
        const auto res = client_->Post("/api/client/log", form);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(ordered_json::parse(res->body),
                  ordered_json::parse(R"({"code":0,"msg":"success"})"));
    }

    // Each post waits for its answer before the next is sent, so rowid order is the order of
    // posting.
    const auto rows = Query(db_,
                            "SELECT gameCode, userId, version, channel, operateId, params1, "
                            "params2, params3, received_at FROM events ORDER BY rowid");
    ASSERT_EQ(rows.size(), 2u);
    // Drops received_at, the last of the nine columns, because its value differs on each run; the
    // other eight are compared exactly.
    const Row first(rows[0].begin(), rows[0].end() - 1);
    EXPECT_EQ(first, (Row{"10086", "7", "1.8.0", "GooglePlay", "9001", "19", "0.35", "12500"}));
    const Row second(rows[1].begin(), rows[1].end() - 1);
    EXPECT_EQ(second,
              (Row{"10086", "", "1.8.0", "GooglePlay", "9003", std::nullopt, "0.35", "12500"}));
    // Guards the dereference below: a NULL time stamp ends the test here.
    ASSERT_TRUE(rows[0].back());
    const std::regex utc("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z");
    EXPECT_TRUE(std::regex_match(*rows[0].back(), utc)) << *rows[0].back();
}

TEST_F(ServerTest, LogPostRefusesABadReportAndStoresNothing) {
    struct Case {
        const char* what;
        httplib::Params form;
        int status;
    };
    auto noOperateId = GameReport();
    noOperateId.erase("operateId");
    auto noGameCode = GameReport();
    noGameCode.erase("gameCode");
    auto longField = GameReport();
    // 2048 valid ASCII digits, so length is the only thing wrong with this field.
    longField.find("params1")->second = std::string(2048, '7');
    auto notUtf8 = GameReport();
    // The bytes 0xff and 0xfe do not occur anywhere in valid UTF-8.
    notUtf8.find("params1")->second = "\xff\xfe";
    auto withNul = GameReport();
    // The explicit length keeps the text after the NUL: 6 + 1 + 4 = 11 bytes. Without it the
    // string would end at "Google".
    withNul.find("channel")->second = std::string("Google\0Play", 11);
    auto hugeBody = GameReport();
    // All the expected fields are present and valid; the padding alone brings the body to over
    // 71680 bytes, and the answer is 413 instead of 400.
    hugeBody.emplace("padding", std::string(70 * 1024, 'x'));
    const std::vector<Case> cases{
        {"no operateId", noOperateId, 400},        {"no gameCode", noGameCode, 400},
        {"a 2 KiB field", longField, 400},         {"a field that is not UTF-8", notUtf8, 400},
        {"a field with a NUL byte", withNul, 400}, {"a 70 KiB body", hugeBody, 413}};
    for (const auto& c : cases) {
        // A new client for each case keeps a connection closed by one refusal from affecting the
        // next.
        httplib::Client client("127.0.0.1", server_->Port());
        const auto res = client.Post("/api/client/log", c.form);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what;
        EXPECT_FALSE(res->body.empty()) << c.what << ": a reason comes with the refusal";
    }
    EXPECT_TRUE(Query(db_, "SELECT rowid FROM events").empty());
}

TEST_F(ServerTest, DatabaseFileIsReadableByItsOwnerOnly) {
    struct stat info {};
    ASSERT_EQ(stat(db_.c_str(), &info), 0);
    // The mask removes the file type bits, leaving the permissions: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ServerCheckConfig, AcceptsTheFixtureAndExitsZero) {
    const auto result = RunProcess({ServerBinary(), "--check-config", kFixture});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("config OK: " + kFixture), std::string::npos) << result.output;
}

/// The fixture with two unreadable values, one in ServerData and one inside Init.
std::string WriteBrokenConfig(const TempFolder& folder) {
    ordered_json document = ReadJson(kFixture);
    // One value at the top level and one inside init, so that both forms of path are reported:
    // "inter_count" and "init.reward_level_limit".
    document["inter_count"] = "x1";
    document["init"]["reward_level_limit"] = "abc";
    const std::string path = folder.File("broken.json");
    WriteText(path, document.dump(2));
    return path;
}

TEST(ServerCheckConfig, ListsEveryProblemOnItsOwnLineWithItsPathAndExitsOne) {
    TempFolder folder;
    const auto result = RunProcess({ServerBinary(), "--check-config", WriteBrokenConfig(folder)});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    // The leading group ties the path to the start of a line, and [^\n]+ demands some reason after
    // the colon.
    EXPECT_TRUE(std::regex_search(result.output, std::regex("(^|\\n)inter_count: [^\\n]+\\n")))
        << result.output;
    EXPECT_TRUE(std::regex_search(result.output,
                                  std::regex("(^|\\n)init\\.reward_level_limit: [^\\n]+\\n")))
        << result.output;
    EXPECT_EQ(result.output.find("config OK"), std::string::npos);
}

TEST(ServerCheckConfig, ServerRefusesToStartOnADocumentWithProblems) {
    TempFolder folder;
    const auto result = RunProcess({ServerBinary(), "--port", "0", "--db", folder.File("s.db"),
                                    "--config", WriteBrokenConfig(folder)});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    // Exit code 1 could have other causes, so the output must also name the broken member.
    EXPECT_NE(result.output.find("init.reward_level_limit: "), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("listening"), std::string::npos) << result.output;
}

TEST(ServerCheckConfig, NamesTheMemberOfAHugeNumberOrOfNestingFarTooDeepAndExitsOne) {
    TempFolder folder;
    std::string text = ReadJson(kFixture).dump();
    // Matches the compact form that dump() writes, with no space after the colon. If the fixture
    // no longer holds exactly this member and value, replace() throws on the npos position.
    const std::string share = "\"reward_box_pr\":\"0.5\"";
    // 1e400 is valid JSON grammar but beyond the largest double, about 1.8e308.
    const std::string huge =
        std::string(text).replace(text.find(share), share.size(), "\"reward_box_pr\":1e400");
    // The probe's document: a recursive parser or copy overflows the stack on it.
    const std::string deep =
        "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":0}";
    const struct {
        const char* name;
        std::string text;
        std::string line;
    } cases[] = {
        {"huge", huge, "init.reward_box_pr: number overflow parsing '1e400'\n"},
        {"deep", deep, "a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: is nested deeper than 16"},
    };
    for (const auto& c : cases) {
        const std::string path = folder.File(std::string(c.name) + ".json");
        WriteText(path, c.text);
        const auto result = RunProcess({ServerBinary(), "--check-config", path});
        EXPECT_EQ(result.exitCode, 1) << c.name << '\n' << result.output;
        EXPECT_NE(result.output.find(c.line), std::string::npos) << c.name << '\n' << result.output;
    }
}

TEST(ServerCheckConfig, ExitsTwoForAMissingFileOrTextThatIsNotJson) {
    TempFolder folder;
    const std::string notJson = folder.File("broken.json");
    // Cut off after the colon, so the text cannot be parsed at all. That gives exit code 2, as an
    // absent file does, while a document that parses but has bad values gives 1.
    WriteText(notJson, "{\"init\": ");
    for (const auto& path : {notJson, folder.File("absent.json")}) {
        const auto result = RunProcess({ServerBinary(), "--check-config", path});
        EXPECT_EQ(result.exitCode, 2) << path << '\n' << result.output;
        EXPECT_NE(result.output.find(path), std::string::npos) << result.output;
    }
}

}  // namespace
