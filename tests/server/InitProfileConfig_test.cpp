/*
 * Checks that the profile's limits are read from the configuration installed in NetInfoMgr. Each
 * test edits the fixture document, installs it with ApplyServerData and then queries an
 * InitProfileConfig, which is handed no record itself. A limit that cannot be read comes back as
 * an empty optional.
 */
#include "server/InitProfileConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/Scene.h"
#include "server/NetInfoMgr.h"

namespace {

nlohmann::ordered_json Fixture() {
    std::ifstream in(std::string(TUMBLE_TEST_FIXTURES) + "/config.json");
    return nlohmann::ordered_json::parse(in);
}

// Throws if the member is missing, is not text or does not start with a number, so a misspelled
// name cannot pass as a match.
int Member(const nlohmann::ordered_json& doc, const char* name) {
    return std::stoi(doc.at("init").at(name).get<std::string>());
}

TEST(InitProfileConfig, ReadsEachLimitFromItsOwnMemberOfTheRunsConfiguration) {
    engine::Scene scene;
    nlohmann::ordered_json doc = Fixture();
    // Distinct values so a limit read from the wrong member shows.
    const char* members[] = {"skill_cd_time", "scratch_limit", "slot_limit", "store_dollar_limit",
                             "store_fragment_limit"};
    // Gives "11" to skill_cd_time and so on up to "15" for store_fragment_limit, as text.
    int v = 11;
    for (const char* m : members) doc["init"][m] = std::to_string(v++);
    doc["init"]["fever_exp"] = "7.5";
    doc["init"]["fragment_max"]["Mac"] = "42";
    ASSERT_TRUE(NetInfoMgr::GetInstance()->ApplyServerData(doc));

    InitProfileConfig config;
    EXPECT_EQ(config.SkillCdTime(), Member(doc, "skill_cd_time"));
    EXPECT_EQ(config.ScratchLimit(), Member(doc, "scratch_limit"));
    EXPECT_EQ(config.SlotLimit(), Member(doc, "slot_limit"));
    EXPECT_EQ(config.StoreDollarLimit(), Member(doc, "store_dollar_limit"));
    EXPECT_EQ(config.StoreFragmentLimit(), Member(doc, "store_fragment_limit"));
    // An empty result becomes -1, which differs from 7.5 and so fails as well.
    EXPECT_FLOAT_EQ(config.FeverExp().value_or(-1), 7.5f);
    EXPECT_EQ(config.FragmentMax(FragmentReward::Mac), 42);
    EXPECT_EQ(config.FragmentMax(FragmentReward::RandomType), std::nullopt);
}

TEST(InitProfileConfig, ABrokenOrMissingValueReadsAsNothing) {
    engine::Scene scene;
    nlohmann::ordered_json doc = Fixture();
    doc["init"]["slot_limit"] = "many";
    doc["init"].erase("scratch_limit");
    // The document is installed in spite of "many"; the bad value shows when the limit is read.
    ASSERT_TRUE(NetInfoMgr::GetInstance()->ApplyServerData(doc));
    InitProfileConfig config;
    EXPECT_EQ(config.SlotLimit(), std::nullopt);
    EXPECT_EQ(config.ScratchLimit(), std::nullopt);
}

}  // namespace
