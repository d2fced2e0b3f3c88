/*
 * Checks that good configurations pass and that a fault in a bad one is reported with its path and
 * a message. The broken cases each load the fixture afresh, damage it in one place and look at
 * what Check returns; because the fixture alone gives no problems, whatever is reported comes from
 * the damage. Check works on a built JSON tree, while Parse works on text and adds its problems to
 * a list given by the caller. The JSON type keeps its members in insertion order, which the cases
 * about threshold order rely on.
 */
#include "server/ConfigChecker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The function returns a value, so it cannot use ASSERT macros, which return nothing. With a file
// that cannot be opened, the expectation records the path and the parser then throws on the empty
// input, which fails the test.
Json LoadJson(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    return Json::parse(in);
}

// Reads the file on each call, so a test may damage its copy without touching another's.
Json Fixture() {
    return LoadJson(std::string(TUMBLE_TEST_FIXTURES) + "/config.json");
}

// Made to follow a failure message directly: each problem goes on an indented line of its own, and
// an empty list gives " (none)".
std::string Describe(const std::vector<ConfigProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += "\n  " + p.ToString();
    return text.empty() ? " (none)" : text;
}

TEST(ConfigChecker, AcceptsTheTestFixture) {
    auto problems = ConfigChecker::Check(Fixture());
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(ConfigChecker, AcceptsTheShippedDefaultConfiguration) {
    auto doc = LoadJson(std::string(TUMBLE_SOURCE_DIR) + "/assets/config/default.json");
    auto problems = ConfigChecker::Check(doc);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    // These counts pin the shipped file: 16 members at the top, `init` among them, and 46 inside
    // `init`. Adding or removing a member there means changing them here.
    EXPECT_EQ(doc.size(), 16u);
    EXPECT_EQ(doc["init"].size(), 46u);
}

TEST(ConfigChecker, AcceptsInitAsTheJsonTextTheServerSends) {
    auto doc = Fixture();
    // The object is turned into text first and then replaced by that string, so Check has to parse
    // `init` itself before it can look at the members.
    doc["init"] = doc["init"].dump();
    auto problems = ConfigChecker::Check(doc);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// One way to damage the fixture and the single problem that must come of it.
struct BrokenCase {
    // Also the source of the test's name through CaseName, so two cases must still differ once
    // their punctuation has become underscores.
    const char* what;
    // Changes the document in place, and may even replace it as a whole.
    std::function<void(Json&)> breakIt;
    // Compared in full. Named members are joined by dots, the keys of maps are quoted in brackets
    // and list positions are bare numbers, as in init.dollar_weight["5"][2]. It is empty when the
    // fault is the document itself.
    std::string path;
    const char* message;  // a part of the problem's message
};

// GoogleTest finds this by its name and argument type and prints the case with it; without it a
// failure would show the struct's raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

class ConfigCheckerBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(ConfigCheckerBroken, ReportsExactlyOneProblemAtThePathOfTheFault) {
    const auto& c = GetParam();
    auto doc = Fixture();
    c.breakIt(doc);
    auto problems = ConfigChecker::Check(doc);
    // Stops the test before problems[0] is read from an empty list. A second problem fails it too,
    // so one fault must not set off others. The text is cut at 2000 characters because one case
    // has a key of 300000.
    ASSERT_EQ(problems.size(), 1u) << c.what << Describe(problems).substr(0, 2000);
    EXPECT_EQ(problems[0].path, c.path) << c.what;
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos)
        << c.what << ": " << problems[0].ToString();
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Returns a reference into the document, so a case edits it in place. `doc` must be an object; a
// missing `init` would be created as null.
Json& Init(Json& doc) {
    return doc["init"];
}

// Each case breaks a single rule and keeps its surroundings valid, otherwise the count of one
// problem would not hold. When the fixture changes, the keys used here ("5", "1000", "100000" and
// so on) must still be in it.
const BrokenCase kBroken[] = {
    {"missing ServerData member", [](Json& d) { d.erase("inter_count"); }, "inter_count",
     "is missing"},
    {"null counts as missing", [](Json& d) { Init(d)["fever_exp"] = nullptr; }, "init.fever_exp",
     "is missing"},
    {"missing Init member", [](Json& d) { Init(d).erase("signin_reward_lits"); },
     "init.signin_reward_lits", "is missing"},
    {"scalar given as a JSON number", [](Json& d) { Init(d)["slot_limit"] = 5; }, "init.slot_limit",
     "not a string"},
    {"map given as text", [](Json& d) { Init(d)["dollarPara"] = "5"; }, "init.dollarPara",
     "not an object"},
    {"empty threshold map", [](Json& d) { Init(d)["dollar_store"] = Json::object(); },
     "init.dollar_store", "is empty"},
    {"bad integer", [](Json& d) { d["inter_b2f_count"] = "3.5"; }, "inter_b2f_count",
     "\"3.5\" is not an integer"},
    {"integer out of 32-bit range", [](Json& d) { Init(d)["ball_add_count"] = "4294967296"; },
     "init.ball_add_count", "is not an integer"},
    {"coin amount that is not whole", [](Json& d) { Init(d)["gold_price"] = "1e5"; },
     "init.gold_price", "\"1e5\" is not a whole number of coins"},
    {"bad decimal deep in a map", [](Json& d) { Init(d)["dollar_weight"]["5"][2] = "abc"; },
     "init.dollar_weight[\"5\"][2]", "\"abc\" is not a decimal"},
    {"bad threshold key",
     [](Json& d) {
         // The first entry is valid, so the only fault left is the key "x".
         Init(d)["fly_dollar"] = {{"5", "1,5"}, {"x", "1,2"}};
     },
     "init.fly_dollar[\"x\"]", "\"x\" is not a decimal"},
    {"money thresholds out of order",
     [](Json& d) {
         // Only "5" breaks the rising order, since it follows 20; 100000 is above both and draws
         // no report of its own.
         Init(d)["dollarPara"] = {{"20", "0.5"}, {"5", "1"}, {"100000", "0.1"}};
     },
     "init.dollarPara[\"5\"]", "not above"},
    {"equal thresholds written differently",
     [](Json& d) {
         // Two different keys to JSON but the same number, which shows that thresholds are
         // compared by value and must rise strictly.
         Init(d)["dollar_store"] = {{"5", "50"}, {"5.0", "10"}};
     },
     "init.dollar_store[\"5.0\"]", "not above"},
    {"coin thresholds out of order",
     [](Json& d) {
         auto& w = Init(d)["gold_weight"];
         // The rows are copied out of the old map before it is overwritten, so they keep their
         // valid weights and the order is the only thing wrong.
         w = {{"1000000", w["1000000"]}, {"1000", w["1000"]}};
     },
     "init.gold_weight[\"1000\"]", "not above"},
    {"scratch thresholds rising",
     [](Json& d) {
         auto& w = Init(d)["scratchWeight"];
         // This map runs the other way from gold_weight: its thresholds must fall, so 5 followed
         // by 100000 is the fault.
         w = {{"5", w["5"]}, {"100000", w["100000"]}};
     },
     "init.scratchWeight[\"100000\"]", "not below"},
    {"missing prize kind", [](Json& d) { Init(d)["fragment_max"].erase("Mac"); },
     "init.fragment_max[\"Mac\"]", "is missing"},
    {"four weights where five are needed", [](Json& d) { Init(d)["gold_weight"]["1000"].erase(4); },
     "init.gold_weight[\"1000\"]", "has 4 weights, not 5"},
    {"seven wheel slots", [](Json& d) { Init(d)["slot_reward_list"]["5"].erase(7); },
     "init.slot_reward_list[\"5\"]", "has 7 slots, not 8"},
    {"unknown slot type", [](Json& d) { Init(d)["slot_reward_list"]["5"][3]["type"] = "coin"; },
     "init.slot_reward_list[\"5\"][3].type", "is not \"gold\", \"dollar\" or \"ball\""},
    {"slot without a weight",
     [](Json& d) { Init(d)["slot_reward_list"]["100000"][0].erase("weight"); },
     "init.slot_reward_list[\"100000\"][0].weight", "is missing"},
    {"gold slot with a decimal amount",
     [](Json& d) { Init(d)["slot_reward_list"]["5"][0]["num"] = "1.5"; },
     "init.slot_reward_list[\"5\"][0].num", "not a whole number of coins"},
    {"scratch match count without a prize", [](Json& d) { Init(d)["scratchReward"].erase("4"); },
     "init.scratchReward[\"4\"]", "is missing (drawn by init.scratchWeight[\"5\"][\"4\"])"},
    {"scratch match count beyond the card",
     [](Json& d) { Init(d)["scratchWeight"]["5"]["10"] = "5"; },
     "init.scratchWeight[\"5\"][\"10\"]", "not between 0 and 9"},
    {"gold scratch prize that is not an integer",
     [](Json& d) { Init(d)["scratchReward"]["1"] = "1.5"; }, "init.scratchReward[\"1\"]",
     "\"1.5\" is not an integer"},
    {"unknown scratch unit", [](Json& d) { Init(d)["scratchRewardUnit"]["5"] = "coins"; },
     "init.scratchRewardUnit[\"5\"]", "is not \"gold\" or \"dollar\""},
    {"fragment count list with a bad piece",
     [](Json& d) { Init(d)["fragment_countlist"]["0.5"] = "1,,3"; },
     "init.fragment_countlist[\"0.5\"]", "\"\" is not a decimal"},
    {"range without a comma", [](Json& d) { Init(d)["fly_gold"] = "10"; }, "init.fly_gold",
     "not two numbers joined by a comma"},
    {"range upside down", [](Json& d) { Init(d)["fly_dollar"]["5"] = "5,1"; },
     "init.fly_dollar[\"5\"]", "minimum above its maximum"},
    {"zero reward level limit", [](Json& d) { Init(d)["reward_level_limit"] = "0"; },
     "init.reward_level_limit", "is below 1"},
    {"reward share above one", [](Json& d) { Init(d)["reward_box_pr"] = "1.5"; },
     "init.reward_box_pr", "not between 0 and 1"},
    {"six sign-in days", [](Json& d) { Init(d)["signin_reward_lits"].erase(6); },
     "init.signin_reward_lits", "has 6 days, needs 7"},
    {"money sign-in day with a bad amount",
     [](Json& d) { Init(d)["signin_reward_lits"][1]["num"] = "ten"; },
     "init.signin_reward_lits[1].num", "\"ten\" is not a decimal"},
    {"init text that is not JSON", [](Json& d) { d["init"] = "{\"reward_box_pr\": "; }, "init",
     "is not a JSON document"},
    {"init text holding a list", [](Json& d) { d["init"] = "[1, 2]"; }, "init",
     "holds an array, not an object"},
    {"init as a number", [](Json& d) { d["init"] = 7; }, "init", "not a string or an object"},
    {"document that is not an object", [](Json& d) { d = Json::array(); }, "",
     "the document is an array, not an object"},
    // Values every reader would refuse, or that no reader can use.
    {"negative fever experience", [](Json& d) { Init(d)["fever_exp"] = "-1"; }, "init.fever_exp",
     "\"-1\" is not above 0"},
    {"zero fever experience", [](Json& d) { Init(d)["fever_exp"] = "0"; }, "init.fever_exp",
     "is not above 0"},
    {"negative fever time", [](Json& d) { Init(d)["fever_time"] = "-5"; }, "init.fever_time",
     "\"-5\" is below 0"},
    {"negative holding limit", [](Json& d) { Init(d)["slot_limit"] = "-1"; }, "init.slot_limit",
     "is below 0"},
    {"negative daily fragment limit", [](Json& d) { Init(d)["fragment_oneday_limit"] = "-3"; },
     "init.fragment_oneday_limit", "is below 0"},
    {"negative shop time", [](Json& d) { Init(d)["store_time_m"] = "-60"; }, "init.store_time_m",
     "is below 0"},
    {"negative bonus period", [](Json& d) { Init(d)["fly_time_m"] = "-0.5"; }, "init.fly_time_m",
     "is below 0"},
    {"negative bullets bought", [](Json& d) { Init(d)["ball_add_count"] = "-10"; },
     "init.ball_add_count", "is below 0"},
    {"negative coin price", [](Json& d) { Init(d)["store_price"] = "-100"; }, "init.store_price",
     "is below 0"},
    {"negative return count", [](Json& d) { d["inter_b2f_count"] = "-2"; }, "inter_b2f_count",
     "is below 0"},
    {"negative ad pause", [](Json& d) { d["ad_fail_interval"] = "-1"; }, "ad_fail_interval",
     "is below 0"},
    {"negative wheel amount", [](Json& d) { Init(d)["slot_reward_list"]["5"][0]["num"] = "-50"; },
     "init.slot_reward_list[\"5\"][0].num", "is below 0"},
    {"negative box coins",
     [](Json& d) {
         // The amount is the key here, not the value, so the path ends in the key at fault.
         Init(d)["box_reward_gold"] = {{"-100", "1"}};
     },
     "init.box_reward_gold[\"-100\"]", "amount \"-100\" is below 0"},
    {"negative fragment count", [](Json& d) { Init(d)["fragment_countlist"]["0.5"] = "1,-2"; },
     "init.fragment_countlist[\"0.5\"]", "fragment count \"-2\" is below 0"},
    {"negative flying bonus coins", [](Json& d) { Init(d)["fly_gold"] = "-10,100"; },
     "init.fly_gold", "has a minimum below 0"},
    {"negative scratch prize", [](Json& d) { Init(d)["scratchReward"]["1"] = "-5"; },
     "init.scratchReward[\"1\"]", "is below 0"},
    // Numeric texts long enough to slow every reader down.
    {"coin threshold of 300000 digits",
     [](Json& d) {
         auto& w = Init(d)["gold_weight"];
         // The long key is still a whole number above 1000, so it breaks neither the format nor
         // the order, only the limit of 100 characters.
         w = {{"1000", w["1000"]}, {std::string(300000, '9'), w["1000000"]}};
     },
     "init.gold_weight[\"" + std::string(300000, '9') + "\"]",
     "a number of 300000 characters is longer than 100"},
    {"coin price of 101 digits", [](Json& d) { Init(d)["gold_price"] = std::string(101, '1'); },
     "init.gold_price", "longer than 100"},
    // Init text the parser refuses at a member.
    {"number beyond double range in the init text",
     [](Json& d) {
         std::string text = Init(d).dump();
         // The 21 characters are exactly "reward_box_pr":"0.5" as dump() writes it, without
         // spaces. If the fixture's value changed, find would return npos and replace would throw.
         // The new number, 1e400, is beyond what a double can hold.
         text.replace(text.find("\"reward_box_pr\":\"0.5\""), 21, "\"reward_box_pr\":1e400");
         d["init"] = text;
     },
     "init.reward_box_pr", "number overflow parsing '1e400'"},
    {"init text nested far too deep",
     [](Json& d) {
         std::string text = Init(d).dump();
         // Inserted just before the closing brace, so `extra` becomes the last member. Its first
         // list is at level 3 and each [0] goes one deeper; the fourteenth reaches level 17, the
         // first one refused, and that is the path expected below.
         text.insert(text.size() - 1,
                     ",\"extra\":{\"5\":[" + std::string(40, '[') + std::string(40, ']') + "]}");
         d["init"] = text;
     },
     // 16 levels: init, extra, then 14 lists.
     "init.extra[\"5\"]" + Repeat("[0]", 14), "is nested deeper than 16"},
};

// GoogleTest accepts only letters, digits and underscores here, so "integer out of 32-bit range"
// becomes integer_out_of_32_bit_range. The cast is needed because isalnum is undefined for
// negative char values.
std::string CaseName(const testing::TestParamInfo<BrokenCase>& info) {
    std::string name;
    for (const char* c = info.param.what; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigCheckerBroken, testing::ValuesIn(kBroken), CaseName);

// The faults are made in exactly the reverse of the order expected below, so the list cannot
// simply follow the edits. The problems inside `init` come between those of the top-level members
// around it.
TEST(ConfigChecker, ReportsEveryProblemInDocumentOrder) {
    auto doc = Fixture();
    doc.erase("nt_switch");
    doc["init"]["fly_time_m"] = "soon";
    doc["init"]["reward_gold_weight"] = "";
    doc["ga_event_count"] = "x";
    auto problems = ConfigChecker::Check(doc);
    std::vector<std::string> lines;
    for (const auto& p : problems) lines.push_back(p.ToString());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "ga_event_count: \"x\" is not an integer",
                         "init.reward_gold_weight: \"\" is not a decimal",
                         "init.fly_time_m: \"soon\" is not a decimal",
                         "nt_switch: is missing",
                     }));
}

TEST(ConfigChecker, QuotesKeysAndTextsWithJsonEscapes) {
    auto doc = Fixture();
    // The quote inside the key has to appear escaped both in the path and in the message. The
    // entry "5" stays valid, so only one problem is due.
    doc["init"]["fly_dollar"] = {{"5", "1,5"}, {"a\"b", "1,2"}};
    auto problems = ConfigChecker::Check(doc);
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].ToString(), R"(init.fly_dollar["a\"b"]: "a\"b" is not a decimal)");
}

/// A tree `depth` arrays deep, built without recursion.
Json DeepArray(std::size_t depth) {
    Json root = Json::array();
    Json* inner = &root;
    // emplace_back returns the new innermost array, which becomes the next parent. Each array gets
    // one element only, so no later insertion moves what `inner` points to. A depth of 1 skips the
    // loop and gives a single empty array.
    for (std::size_t i = 1; i < depth; ++i) inner = &inner->emplace_back(Json::array());
    return root;
}

TEST(ConfigChecker, RefusesATreeNestedFarDeeperThanTheSchemaWithoutWalkingIt) {
    auto doc = Fixture();
    // Deep enough to exhaust the stack of anything that copies or walks it recursively.
    doc["init"]["scratchRewardUnit"] = DeepArray(100000);
    auto problems = ConfigChecker::Check(doc);
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    // No member path stands before the message: the depth is held against the document as a whole,
    // unlike in Parse, which names the member.
    EXPECT_EQ(problems[0].ToString(), "the document is nested deeper than 16 levels");
}

TEST(ConfigChecker, ParseNamesTheMemberOfADeepValueOrAHugeNumberAndRefusesBrokenText) {
    // `problem` is the start of the expected report; an empty one means that the text must be
    // accepted.
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {R"({"a": 1, "b": [2, {"c": 1e400}]})", "init.b[1].c: number overflow parsing '1e400'"},
        {R"({"init": {"x": )" + std::string(30, '[') + std::string(30, ']') + "}}",
         "init.init.x[0][0][0][0][0][0][0][0][0][0][0][0][0][0]: is nested deeper than 16 "
         "levels"},
        {R"({"a": )", "init: is not a JSON document: "},
        {"[1, 2]", ""},
    };
    for (const auto& c : cases) {
        std::vector<ConfigProblem> problems;
        // The second argument is put in front of the paths, which is why a member itself called
        // init is reported as init.init.
        const Json value = ConfigChecker::Parse(c.text, "init", problems);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.text << Describe(problems);
            // A list is accepted here: Parse judges only the text, and that `init` must be an
            // object is left to Check.
            EXPECT_EQ(value, Json::parse(c.text));
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.text;
        // Only the beginning is compared, because the report on broken text goes on with the
        // parser's own wording.
        EXPECT_EQ(problems[0].ToString().substr(0, c.problem.size()), c.problem) << c.text;
        // A refused text gives the library's discarded value, so a caller can tell it from a
        // parsed null.
        EXPECT_TRUE(value.is_discarded()) << c.text;
    }
}

TEST(ConfigChecker, ParseRefusesTheDeepDocumentOfTheProbeBeforeBuildingIt) {
    // The lists are properly closed and a valid member follows them, so depth is the only fault in
    // this text.
    const std::string body =
        "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":0}";
    std::vector<ConfigProblem> problems;
    EXPECT_TRUE(ConfigChecker::Parse(body, "", problems).is_discarded());
    ASSERT_EQ(problems.size(), 1u);
    // With an empty name the path starts at the member itself, without a leading dot. Only its
    // first five characters are checked, enough to show that it leads into the nested lists.
    EXPECT_EQ(problems[0].path.substr(0, 5), "a[0][");
}

}  // namespace
