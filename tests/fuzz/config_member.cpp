// Structure-aware: the default configuration with one member replaced, then every reward
// calculation run on what the checker accepts. The first two bytes pick the member (any value
// in the tree, nested ones included); the rest is its new value, as JSON when it parses and
// as a text otherwise.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "engine/text/BigInteger.h"
#include "server/CalcMgr.h"
#include "server/ConfigChecker.h"
#include "server/NetInfoMgr.h"
#include "server/ServerConfigCalc.h"

namespace {

using Json = nlohmann::ordered_json;

const Json& DefaultDocument() {
    static const Json document = [] {
        std::ifstream in(TUMBLE_SOURCE_DIR "/assets/config/default.json");
        return Json::parse(in);
    }();
    return document;
}

/// Every value of the tree as a JSON pointer, in document order.
std::vector<Json::json_pointer> Members(const Json& value, const Json::json_pointer& at) {
    std::vector<Json::json_pointer> all{at};
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            auto more = Members(child, at / key);
            all.insert(all.end(), more.begin(), more.end());
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto more = Members(value[i], at / i);
            all.insert(all.end(), more.begin(), more.end());
        }
    }
    return all;
}

void RunCalculations() {
    ServerConfigCalc::GetDollarPara(0.0f);
    ServerConfigCalc::GetDollarPara(1e9f);
    ServerConfigCalc::GetRewardObType(ServerConfigCalc::GetRewardObList());
    ServerConfigCalc::GetRewardCoinValue();
    ServerConfigCalc::GetRewardMoneyValue();
    ServerConfigCalc::GetRewardLevelBoxCoinValue();
    ServerConfigCalc::GetRewardLevelBoxMoneyValue();
    ServerConfigCalc::GetFlyBirdReward();
    ServerConfigCalc::GetFlyBirdRewardMoneyValue();
    ServerConfigCalc::GetFlyBirdRewardCoinValue();
    ServerConfigCalc::GetExchangeShopShowMoneyValue();
    ServerConfigCalc::GetRandomRewardObstacleOption();
    const Init& init = NetInfoMgr::GetInstance()->InitData;
    if (init.fragment_countlist) ServerConfigCalc::SetFragmentWeightList(*init.fragment_countlist);
    ServerConfigCalc::getFragmentItemInfo();
    if (init.gold_price) CalcMgr::CoinShowConvert(*init.gold_price);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::World();
    static const std::vector<Json::json_pointer> members =
        Members(DefaultDocument(), Json::json_pointer());
    if (size < 2) return 0;
    const std::size_t pick = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % members.size();
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    auto parsed = engine::ParseJsonWithin(text, ConfigChecker::kMaxDepth);
    Json document = DefaultDocument();
    // A text as a download would carry it: valid UTF-8 (invalid bytes replaced).
    document[members[pick]] =
        parsed.ok() ? std::move(parsed.value)
                    : Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace));
    if (!ConfigChecker::Check(document).empty()) return 0;
    if (!NetInfoMgr::GetInstance()->ApplyServerData(document)) return 0;
    RunCalculations();
    return 0;
}
