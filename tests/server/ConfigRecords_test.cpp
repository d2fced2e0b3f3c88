/*
 * Checks how configuration JSON turns into records whose members may be empty. A document goes
 * through a record's FromJson, which fills members of the expected type and leaves absent or
 * mistyped ones empty. The init member takes a second step: the data record holds it as JSON text,
 * and ParseInit turns that text into an Init. The tests use short literal documents and a shared
 * fixture file, which holds init as an object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "server/Init.h"
#include "server/RootData.h"
#include "server/ServerData.h"
#include "server/ServerUserData.h"

namespace {

using Json = nlohmann::ordered_json;

Json Fixture() {
    std::ifstream in(std::string(TUMBLE_TEST_FIXTURES) + "/config.json");
    return Json::parse(in);
}

// items() walks an ordered_json in the order its members were read, so the result shows document
// order; a plain nlohmann::json would give the keys sorted.
std::vector<std::string> Keys(const Json& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map.items()) keys.push_back(key);
    return keys;
}

TEST(ServerUserData, FillsTheLoginResponseAndIgnoresUnknownMembers) {
    auto r = ServerUserData::FromJson(Json::parse(R"({"code": 0, "extra": [1], "data": 4711})"));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.data, 4711);
    EXPECT_FALSE(r.msg.has_value());
}

TEST(ServerUserData, LeavesMembersOfTheWrongTypeEmpty) {
    // 4294967296 is 2^32, too large for a 32-bit integer: data must stay empty rather than wrap to
    // 0.
    auto r =
        ServerUserData::FromJson(Json::parse(R"({"code": "200", "msg": 5, "data": 4294967296})"));
    EXPECT_FALSE(r.code.has_value());
    EXPECT_FALSE(r.msg.has_value());
    EXPECT_FALSE(r.data.has_value());
    // The lowest 32-bit value is still taken, which fixes the lower edge of the range; 1.5 is a
    // number but not an integer, so code stays empty.
    auto negative = ServerUserData::FromJson(Json::parse(R"({"data": -2147483648, "code": 1.5})"));
    EXPECT_EQ(negative.data, -2147483648);
    EXPECT_FALSE(negative.code.has_value());
}

TEST(RootData, ParsesTheInitTextTheServerSendsWithMapsInDocumentOrder) {
    auto data = Fixture();
    data["init"] = data["init"].dump();
    auto root = RootData::FromJson(Json{{"code", 0}, {"msg", "ok"}, {"data", data}});
    EXPECT_EQ(root.code, 0);
    EXPECT_EQ(root.msg, "ok");
    // Stops here on an empty data, since the lines below dereference it.
    ASSERT_TRUE(root.data.has_value());
    EXPECT_EQ(root.data->nt_switch, "1");
    EXPECT_EQ(root.data->nitro_placement_id, "101,102");

    auto init = root.data->ParseInit();
    ASSERT_TRUE(init.has_value());
    EXPECT_EQ(init->reward_box_pr, "0.5");
    EXPECT_EQ(init->signin_reward_lits->size(), 7u);
    // Thresholds stay as written, not sorted as text ("100000" < "20" < "5").
    EXPECT_EQ(Keys(init->dollarPara->json()), (std::vector<std::string>{"5", "20", "100000"}));
    EXPECT_EQ(Keys(*init->scratchWeight), (std::vector<std::string>{"100000", "5"}));
    EXPECT_EQ((*init->slot_reward_list)["5"][1]["type"], "dollar");
}

TEST(RootData, LeavesDataEmptyWhenItIsNotAnObject) {
    EXPECT_FALSE(RootData::FromJson(Json{{"data", "x"}}).data.has_value());
    // An array has no members to look up; it must give an empty record, not an exception.
    EXPECT_FALSE(RootData::FromJson(Json::array()).data.has_value());
}

TEST(ServerData, KeepsAnInitObjectFromAConfigurationFileAsItsText) {
    auto server = ServerData::FromJson(Fixture());
    ASSERT_TRUE(server.init.has_value());
    auto init = server.ParseInit();
    ASSERT_TRUE(init.has_value());
    EXPECT_EQ(Keys(*init->fragment_max).front(), "IPhone");
    EXPECT_EQ(init->fly_gold, "10,100");
}

TEST(ServerData, ParseInitGivesNothingForAbsentOrBrokenInit) {
    EXPECT_FALSE(ServerData::FromJson(Json::object()).ParseInit().has_value());
    EXPECT_FALSE(ServerData::FromJson(Json{{"init", "{oops"}}).ParseInit().has_value());
    // "[1]" is valid JSON but not an object, unlike "{oops", which does not parse at all.
    EXPECT_FALSE(ServerData::FromJson(Json{{"init", "[1]"}}).ParseInit().has_value());
}

TEST(Init, LeavesAbsentMembersEmptyAndIgnoresUnknownOnes) {
    auto init = Init::FromJson(Json::parse(
        R"({"fever_exp": "20", "not_a_member": "x", "dollarPara": {"5": "1"}, "fly_gold": 3})"));
    EXPECT_EQ(init.fever_exp, "20");
    ASSERT_TRUE(init.dollarPara.has_value());
    EXPECT_EQ(init.dollarPara->json()["5"], "1");
    EXPECT_FALSE(init.fly_gold.has_value());  // a number where text belongs
    EXPECT_FALSE(init.fever_time.has_value());
    EXPECT_FALSE(init.signin_reward_lits.has_value());
}

}  // namespace
