// Ten minutes of autoplay offline: every HUD button leads to a real screen, and the prize
// screens are played and reported.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ServerProcess.h"

namespace {

TEST(PrizeAutoplay, TenMinutesOfAutoplayAskNoMissingFormAndPlayTheShopTheBoardAndRedeem) {
    TempFolder dir;
    const std::string report = dir.File("r.json");
    const std::string events = dir.File("events.jsonl");
    // The fixed seed and the run length go in on the command line; the report and the event log
    // are read only after the process has exited with 0.
    const ProcessResult r = RunProcess(
        {std::string(TUMBLE_BINARY_DIR) + "/tumble", "--headless", "--autoplay", "--seconds", "600",
         "--seed", "5", "--config", std::string(TUMBLE_SOURCE_DIR) + "/assets/config/default.json",
         "--report", report, "--event-log", events, "--data-dir", dir.File("data")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(report);
    // With exceptions turned off, a missing or broken report parses to a discarded value, which
    // the next check turns into a plain failure rather than a throw.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object()) << "no report";
    EXPECT_EQ(j.at("forms_requested"), nlohmann::json::object()) << "nothing reached the stand-in";

    const nlohmann::json& fragments = j.at("fragments");
    EXPECT_EQ(fragments.size(), 8u);
    // The sum is tested, not each kind, so some of the eight may stay at 0.
    double owned = 0.0;
    for (const auto& [kind, count] : fragments.items()) owned += count.get<double>();
    EXPECT_GT(owned, 0.0);
    const nlohmann::json& bought = j.at("shop_purchases");
    EXPECT_GT(bought.at("money").get<int>() + bought.at("fragment").get<int>(), 0);
    EXPECT_EQ(j.at("signin_days"), 0) << "a first start's date has no sign-in";

    std::map<std::string, int> ids;
    std::ifstream log(events);
    // Lines that do not parse or carry no operateId are skipped. An id that was never logged is
    // added as 0 by the lookups below, so its check fails instead of throwing.
    for (std::string line; std::getline(log, line);) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object() && e.contains("operateId")) ++ids[e["operateId"].get<std::string>()];
    }
    EXPECT_GT(ids["1013"], 0) << "the shop was shown";
    EXPECT_GT(ids["1007"], 0) << "redeem was shown";
    EXPECT_GT(ids["1011"], 0) << "a bubble's fragment was granted on the board";
}

}  // namespace
