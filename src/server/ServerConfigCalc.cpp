/*
 * Draws rewards and keeps the daily fragment quota, using the configuration in NetInfoMgr and the
 * player's balances. Most draws pick a table entry by money or coins, collect names and weights in
 * parallel lists and let CalcMgr choose an index. Configuration that can't be read gives a
 * fallback such as 0, -1 or an empty string. The quota and the fragment steps live in
 * ServerConfigCalcState: SetFragmentWeightList must fill the steps before getFragmentItemInfo can
 * find one, and GetTodayFragmentCount restores the stored count before SetTodayFragmentCount adds
 * to it.
 */
#include "server/ServerConfigCalc.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "core/ConstantConfiguration.h"
#include "data/DataMgr.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Singleton.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "minigames/UIMyPrize.h"
#include "server/CalcMgr.h"
#include "server/ConfigRead.h"
#include "server/NetInfoMgr.h"

using Json = nlohmann::ordered_json;
using engine::BigInteger;
using CC = ConstantConfiguration;

namespace {

/// A prize is offered fragments only while it is more than this many short of completion.
constexpr float kFragmentMargin = 5.0f;
/// Length of the fragment quota window, seconds.
constexpr std::int64_t kQuotaWindowSeconds = 24 * 60 * 60;

/// The economy record of the run, or null (logged) without a scene.
const Init* Config(const char* op) {
    NetInfoMgr* net = NetInfoMgr::GetInstance();
    if (!net) {
        spdlog::error("ServerConfigCalc.{}: no configuration holder", op);
        return nullptr;
    }
    return &net->InitData;
}

// Without player data the balance counts as 0, so lookups by money use the entry for a player with
// nothing.
float Money() {
    DataMgr* data = DataMgr::GetInstance();
    return data ? data->GetMoneyValue() : 0.0f;
}

BigInteger Coins() {
    DataMgr* data = DataMgr::GetInstance();
    return data ? data->GetCoinValue() : BigInteger(0);
}

/// The prize records more than kFragmentMargin fragments short of completion, in slot order.
std::vector<UIMyPrize*> FragmentCandidates() {
    std::vector<UIMyPrize*> candidates;
    DataMgr* data = DataMgr::GetInstance();
    if (!data) return candidates;
    for (const auto& ref : data->GetFragmentPrize()) {
        UIMyPrize* prize = ref.get();
        // The comparison is strict: with a maximum of 100, a prize at 94 fragments is a candidate
        // and one at 95 is not.
        if (prize && prize->CurrentFragmentCount <
                         static_cast<float>(prize->CurrentFragmentMax) - kFragmentMargin) {
            candidates.push_back(prize);
        }
    }
    return candidates;
}

/// Whether `count` is still below fragment_oneday_limit; nullopt (logged) when the limit is
/// not readable.
std::optional<bool> BelowDailyLimit(float count) {
    const Init* init = Config("fragment_oneday_limit");
    if (!init) return std::nullopt;
    const std::optional<int> limit =
        ConfigRead::Int(init->fragment_oneday_limit, "fragment_oneday_limit");
    // An unreadable limit is kept apart from "limit reached": on nullopt the callers leave
    // IsCanGetFragment as it was.
    if (!limit) return std::nullopt;
    return count < static_cast<float>(*limit);
}

}  // namespace

// ---- the run-long fields ----

ServerConfigCalcState* ServerConfigCalc::State() {
    // The result can be null, so every user of the state checks it; the getters below then answer
    // 0, false or an empty list.
    ServerConfigCalcState* state = engine::Singleton<ServerConfigCalcState>::GetInstance();
    if (!state) spdlog::error("ServerConfigCalc: no scene holds its state");
    return state;
}

float ServerConfigCalc::GetFragmentCountToday() {
    const ServerConfigCalcState* s = State();
    return s ? s->GetFragmentCountToday : 0.0f;
}

bool ServerConfigCalc::IsCanGetFragment() {
    const ServerConfigCalcState* s = State();
    return s ? s->IsCanGetFragment : false;
}

bool ServerConfigCalc::IsPassOneDay() {
    const ServerConfigCalcState* s = State();
    return s ? s->IsPassOneDay : false;
}

std::vector<FragmentWeight> ServerConfigCalc::FragmentWeightList() {
    const ServerConfigCalcState* s = State();
    return s ? s->FragmentWeightList : std::vector<FragmentWeight>{};
}

// ---- money factor and reward obstacles ----

float ServerConfigCalc::GetDollarPara(float money) {
    // The result is the factor that scales money weights against the others. -1 stands for "no
    // factor" when the table, the entry or its number can't be read.
    const Init* init = Config("GetDollarPara");
    const auto* map = init ? ConfigRead::Map(init->dollarPara, "dollarPara") : nullptr;
    const Json* entry = map ? ConfigRead::ByMoney(*map, money, "dollarPara") : nullptr;
    if (!entry) return -1.0f;
    return ConfigRead::Float(*entry, "dollarPara").value_or(-1.0f);
}

std::vector<float> ServerConfigCalc::GetRewardObList() {
    const float factor = GetDollarPara(Money());
    // The exact float comparison works because -1.0f is returned as a literal, not computed. An
    // empty list then tells the caller there are no weights.
    if (factor == -1.0f) return {};
    const Init* init = Config("GetRewardObList");
    if (!init) return {};
    const auto dollar = ConfigRead::Float(init->reward_dollar_weight, "reward_dollar_weight");
    const auto gold = ConfigRead::Float(init->reward_gold_weight, "reward_gold_weight");
    if (!dollar || !gold) return {};
    // The order is fixed: money first, coins second, as GetRewardObType reads index 0 as money.
    // Only the money weight is scaled: factor 0.5 with weights 40 and 60 gives {20, 60}.
    return {factor * *dollar, *gold};
}

ObstacleType ServerConfigCalc::GetRewardObType(const std::vector<float>& list) {
    // Any index but 0 means a coin obstacle, and that includes a negative index from a draw that
    // found nothing.
    return CalcMgr::RandomByWeightList(list) == 0 ? ObstacleType::MoneyObstacle
                                                  : ObstacleType::CoinObstacle;
}

BigInteger ServerConfigCalc::GetRewardCoinValue() {
    // The position in this table is the meaning of each weight: the third weight in gold_weight
    // belongs to 25. Reordering the values would change the odds without any error.
    static constexpr int kValues[] = {1, 5, 25, 100, 500};
    const Init* init = Config("GetRewardCoinValue");
    const auto* map = init ? ConfigRead::Map(init->gold_weight, "gold_weight") : nullptr;
    const Json* entry = map ? ConfigRead::ByCoins(*map, Coins(), "gold_weight") : nullptr;
    const std::vector<float> weights =
        entry ? ConfigRead::Weights(*entry, "gold_weight") : std::vector<float>{};
    const int index = CalcMgr::RandomByWeightList(weights);
    // The range check covers both a failed draw and a configured list with more than five weights;
    // either gives 0 coins.
    return index >= 0 && index < 5 ? BigInteger(kValues[index]) : BigInteger(0);
}

float ServerConfigCalc::GetRewardMoneyValue() {
    static constexpr float kCents[] = {1.0f, 2.0f, 5.0f, 10.0f, 50.0f};
    const Init* init = Config("GetRewardMoneyValue");
    const auto* map = init ? ConfigRead::Map(init->dollar_weight, "dollar_weight") : nullptr;
    const Json* entry = map ? ConfigRead::ByMoney(*map, Money(), "dollar_weight") : nullptr;
    const std::vector<float> weights =
        entry ? ConfigRead::Weights(*entry, "dollar_weight") : std::vector<float>{};
    const int index = CalcMgr::RandomByWeightList(weights);
    // The amount is returned as it stands in the table, without the division by 100 that
    // GetRewardLevelBoxMoneyValue applies. As with coins, an index outside the five entries gives
    // 0.
    return index >= 0 && index < 5 ? kCents[index] : 0.0f;
}

// ---- reward box ----

int ServerConfigCalc::GetIndex(std::vector<std::string>& valueList, std::vector<float>& weightList,
                               const Json& map) {
    // The returned index points into valueList, so both lists must be empty on entry or matched in
    // length; entries are appended, not replaced. -1 means the JSON was no map, and the lists are
    // then untouched.
    if (!map.is_object()) {
        spdlog::error("ServerConfigCalc.GetIndex: {} is not a map", map.dump());
        return -1;
    }
    for (const auto& [key, value] : map.items()) {
        valueList.push_back(key);
        // An unreadable weight becomes 0 instead of being skipped, which keeps the two lists the
        // same length and the index valid for both.
        weightList.push_back(ConfigRead::Float(value, "reward box weight").value_or(0.0f));
    }
    return CalcMgr::RandomByWeightList(weightList);
}

BigInteger ServerConfigCalc::GetRewardLevelBoxCoinValue() {
    const Init* init = Config("GetRewardLevelBoxCoinValue");
    const Json* map = init ? ConfigRead::Map(init->box_reward_gold, "box_reward_gold") : nullptr;
    // An empty map has to leave here, because the fallback below reads the first amount.
    if (!map || map->empty()) return 0;
    std::vector<std::string> values;
    std::vector<float> weights;
    const int index = GetIndex(values, weights, *map);
    // The map's keys are the amounts and its values the weights. A failed draw takes the first
    // amount, whereas the money box gives 0 in that case.
    const std::string& amount = values[index >= 0 ? static_cast<std::size_t>(index) : 0];
    if (auto coins = BigInteger::TryParse(amount)) return *coins;
    spdlog::error("configuration: box_reward_gold amount \"{}\" is not an integer", amount);
    return 0;
}

float ServerConfigCalc::GetRewardLevelBoxMoneyValue() {
    const Init* init = Config("GetRewardLevelBoxMoneyValue");
    const auto* map =
        init ? ConfigRead::Map(init->box_reward_dollar, "box_reward_dollar") : nullptr;
    // This table has two levels: the player's money selects an inner map, and that map pairs
    // amounts with weights for the draw.
    const Json* inner = map ? ConfigRead::ByMoney(*map, Money(), "box_reward_dollar") : nullptr;
    if (!inner || !inner->is_object() || inner->empty()) return 0.0f;
    std::vector<std::string> values;
    std::vector<float> weights;
    const int index = GetIndex(values, weights, *inner);
    if (index < 0) return 0.0f;
    const std::optional<float> cents = engine::TryParseFloat(values[index]);
    if (!cents) {
        spdlog::error("configuration: box_reward_dollar amount \"{}\" is not a number",
                      values[index]);
        return 0.0f;
    }
    // Amounts are configured in hundredths, so the key "250" pays 2.5.
    return *cents / 100.0f;
}

// ---- flying bonus, exchange shop, random reward ----

std::string ServerConfigCalc::GetFlyBirdReward() {
    const float factor = GetDollarPara(Money());
    const Init* init = Config("GetFlyBirdReward");
    const Json* map =
        init ? ConfigRead::Map(init->fly_reward_weight, "fly_reward_weight") : nullptr;
    if (!map) return {};
    // A fragment the player could not receive today is not drawn: the bonus would be a
    // video for nothing.
    const bool fragmentOffered = IsCanGetFragment() && !FragmentCandidates().empty();
    std::vector<std::string> kinds;
    std::vector<float> weights;
    for (const auto& [key, value] : map->items()) {
        // The skip comes before either list grows, so kinds and weights stay aligned and the
        // remaining entries share the draw.
        if (key == "fragment" && !fragmentOffered) continue;
        const float weight = ConfigRead::Float(value, "fly_reward_weight").value_or(0.0f);
        kinds.push_back(key);
        // Every key containing "dollar" is scaled by the money factor: weight 30 with factor 0.5
        // enters the draw as 15. Other kinds keep their configured weight.
        weights.push_back(key.find("dollar") != std::string::npos ? weight * factor : weight);
    }
    const int index = CalcMgr::RandomByWeightList(weights);
    if (index < 0) {
        spdlog::warn("ServerConfigCalc.GetFlyBirdReward: nothing to draw; no bonus");
        return {};
    }
    return kinds[index];
}

float ServerConfigCalc::GetFlyBirdRewardMoneyValue() {
    const Init* init = Config("GetFlyBirdRewardMoneyValue");
    const auto* map = init ? ConfigRead::Map(init->fly_dollar, "fly_dollar") : nullptr;
    const Json* entry = map ? ConfigRead::ByMoney(*map, Money(), "fly_dollar") : nullptr;
    const std::string range = entry ? ConfigRead::Text(*entry, "fly_dollar").value_or("") : "";
    // A range needs a comma before its second end can be read; a missing entry arrives here as an
    // empty string and gives 0 too.
    if (range.find(',') == std::string::npos) return 0.0f;
    const std::vector<std::string> ends = ConfigRead::Split(range, ',');
    const auto low = engine::TryParseFloat(ends[0]);
    const auto high = engine::TryParseFloat(ends[1]);
    engine::Scene* scene = engine::Scene::Current();
    if (!low || !high || !scene) {
        spdlog::error("ServerConfigCalc.GetFlyBirdRewardMoneyValue: range \"{}\" not usable",
                      range);
        return 0.0f;
    }
    // The ends are hundredths: "100,250" draws between 1.0 and 2.5.
    const float dollars = scene->random().Range(*low / 100.0f, *high / 100.0f);
    // Going through text cuts the amount to three decimals, so 1.2344 becomes 1.234.
    return engine::TryParseFloat(engine::FormatFixed(dollars, 3)).value_or(0.0f);
}

std::string ServerConfigCalc::GetFlyBirdRewardCoinValue() {
    const Init* init = Config("GetFlyBirdRewardCoinValue");
    if (!init || !init->fly_gold) {
        spdlog::error("configuration: fly_gold is missing");
        return "0";
    }
    const std::vector<std::string> ends = ConfigRead::Split(*init->fly_gold, ',');
    // The size is tested before either end is read, so a value without a comma ends in the error
    // branch, not in an access past the list. That branch also covers a missing scene.
    const auto low = ends.size() >= 2 ? engine::TryParseInt(ends[0]) : std::nullopt;
    const auto high = ends.size() >= 2 ? engine::TryParseInt(ends[1]) : std::nullopt;
    engine::Scene* scene = engine::Scene::Current();
    if (!low || !high || !scene) {
        spdlog::error("configuration: fly_gold \"{}\" is not two integers", *init->fly_gold);
        return "0";
    }
    return std::to_string(scene->random().Range(*low, *high));
}

float ServerConfigCalc::GetExchangeShopShowMoneyValue() {
    const Init* init = Config("GetExchangeShopShowMoneyValue");
    const auto* map = init ? ConfigRead::Map(init->dollar_store, "dollar_store") : nullptr;
    const Json* entry = map ? ConfigRead::ByMoney(*map, Money(), "dollar_store") : nullptr;
    if (!entry) return 0.001f;
    const std::optional<float> cents = ConfigRead::Float(*entry, "dollar_store");
    // 199 in the table shows as 1.99. The fallback of 0.001 is less than one hundredth, yet not
    // zero.
    return cents ? *cents * 0.01f : 0.001f;
}

std::string ServerConfigCalc::GetRandomRewardObstacleOption() {
    const Init* init = Config("GetRandomRewardObstacleOption");
    const Json* map = init ? ConfigRead::Map(init->reward_weight, "reward_weight") : nullptr;
    if (!map) return {};
    const bool canGet = IsCanGetFragment();
    if (!canGet) spdlog::info("今日碎片数量达到上限");
    // Two conditions must hold: the daily quota is open and some prize still has room. Otherwise
    // the "fragment" entry is left out of the draw, as in GetFlyBirdReward.
    const bool fragmentOffered = canGet && !FragmentCandidates().empty();
    std::vector<std::string> options;
    std::vector<float> weights;
    for (const auto& [key, value] : map->items()) {
        if (key == "fragment" && !fragmentOffered) continue;
        options.push_back(key);
        weights.push_back(ConfigRead::Float(value, "reward_weight").value_or(0.0f));
    }
    const int index = CalcMgr::RandomByWeightList(weights);
    // An empty string tells the caller that no option was drawn.
    if (index < 0) {
        spdlog::warn("ServerConfigCalc.GetRandomRewardObstacleOption: nothing to draw");
        return {};
    }
    return options[index];
}

// ---- prize fragments ----

FragmentItemInfo ServerConfigCalc::getFragmentItemInfo() {
    // This is the answer whenever no prize or step fits: the random kind with a count of 1.
    const FragmentItemInfo none{FragmentReward::RandomType, 1.0f, ""};
    const std::vector<UIMyPrize*> candidates = FragmentCandidates();
    engine::Scene* scene = engine::Scene::Current();
    const ServerConfigCalcState* state = State();
    if (candidates.empty() || !scene || !state) return none;
    // The integer Range must exclude its upper end, as the result is used directly as an index.
    // The empty list was turned away above.
    const UIMyPrize* prize =
        candidates[scene->random().Range(0, static_cast<int>(candidates.size()))];
    const float progress =
        prize->CurrentFragmentCount / static_cast<float>(prize->CurrentFragmentMax);
    for (const FragmentWeight& step : state->FragmentWeightList) {
        // The first step whose threshold is at least the progress wins. With steps 0.3, 0.6 and 1,
        // a prize at 45 of 100 uses 0.6. The list isn't sorted here, so thresholds have to be
        // configured in ascending order.
        if (step.weight < progress) continue;
        if (step.countList.empty()) return none;
        const int pick = scene->random().Range(0, static_cast<int>(step.countList.size()));
        return FragmentItemInfo{prize->FragmentType, step.countList[pick], ""};
    }
    return none;
}

void ServerConfigCalc::SetFragmentWeightList(const Json& map) {
    ServerConfigCalcState* state = State();
    if (!state) return;
    if (!map.is_object()) {
        spdlog::error("configuration: fragment_countlist is not a map");
        return;
    }
    // Each key is a progress threshold and each value a comma-separated list of counts: "0.5" with
    // "1,2,3" becomes weight 0.5 and counts 1, 2 and 3. The ordered JSON type keeps the configured
    // order, on which getFragmentItemInfo depends.
    for (const auto& [key, value] : map.items()) {
        const std::optional<float> threshold = engine::TryParseFloat(key);
        const std::optional<std::string> text = ConfigRead::Text(value, "fragment_countlist");
        if (!threshold || !text) {
            spdlog::error("configuration: fragment_countlist entry \"{}\" skipped", key);
            continue;
        }
        FragmentWeight step;
        step.weight = *threshold;
        for (const std::string& piece : ConfigRead::Split(*text, ',')) {
            if (auto count = engine::TryParseFloat(piece)) {
                step.countList.push_back(*count);
            } else {
                spdlog::error("configuration: fragment_countlist \"{}\": \"{}\" skipped", key,
                              piece);
            }
        }
        // A step is added even if none of its counts could be read; getFragmentItemInfo then
        // returns its default for that range of progress.
        state->FragmentWeightList.push_back(std::move(step));
    }
}

std::string ServerConfigCalc::GetDesByFragmentRewardType(FragmentReward kind) {
    switch (kind) {
        case FragmentReward::RandomType:
            return "RandomReward";
        case FragmentReward::IPhone:
            return "iPhone 12 Pro";
        case FragmentReward::IPad:
            return "iPad Pro";
        case FragmentReward::EarPhone:
            return "Beats Powerbeats Pro";
        case FragmentReward::Mac:
            return "MacBook Pro";
        case FragmentReward::SK:
            return "SK-|| Facial Essence";
        case FragmentReward::Cheng:
            return "Electronic Scale";
        case FragmentReward::YanYing:
            return "Le 9 De Givenchy";
        case FragmentReward::ZhaZhiJi:
            return "Juicer";
    }
    // The switch has no default, so a kind without a case ends here with an empty text.
    return "";
}

// Restores the quota from the player's stored values or opens a new window. The window is counted
// from its stored start, not from midnight: one begun at 18:00 still holds at 17:59 the next day.
void ServerConfigCalc::GetTodayFragmentCount() {
    ServerConfigCalcState* state = State();
    engine::Scene* scene = engine::Scene::Current();
    if (!state || !scene) return;
    const std::time_t now = static_cast<std::time_t>(scene->wallClock().NowUnixSeconds());
    const std::string stored = engine::PlayerPrefs::GetString(CC::FragmentTime);
    if (!stored.empty()) {
        const std::optional<std::time_t> start = engine::ParseDateTime(stored);
        if (!start) {
            // An unreadable start is only logged; control then falls through to the new window
            // below, which overwrites it.
            spdlog::error("ServerConfigCalc: stored {} \"{}\" is not a date-time; a new window",
                          CC::FragmentTime, stored);
        } else if (std::llabs(static_cast<long long>(now - *start)) < kQuotaWindowSeconds) {
            // Inside the window the start time isn't rewritten, so repeated starts of the game
            // don't prolong it. The absolute difference also keeps the window when the clock was
            // set back by less than a day.
            state->IsPassOneDay = false;
            state->GetFragmentCountToday =
                engine::PlayerPrefs::GetFloat(CC::GetFragmentCountTodayFloat);
            if (auto below = BelowDailyLimit(state->GetFragmentCountToday))
                state->IsCanGetFragment = *below;
            return;
        }
    }
    // A first start, or one at least 24 hours after the window began: a new window.
    state->GetFragmentCountToday = 0.0f;
    state->IsCanGetFragment = true;
    state->IsPassOneDay = true;
    // Start and count are stored together, so the next call finds a window that begins now with
    // nothing received.
    engine::PlayerPrefs::SetString(CC::FragmentTime, engine::FormatDateTime(now));
    engine::PlayerPrefs::SetFloat(CC::GetFragmentCountTodayFloat, 0.0f);
}

// Adds to the count rather than replacing it. With a limit of 20, going from 18 to 20 closes the
// quota, since the count must stay below the limit.
void ServerConfigCalc::SetTodayFragmentCount(float count) {
    ServerConfigCalcState* state = State();
    if (!state) return;
    state->GetFragmentCountToday += count;
    if (auto below = BelowDailyLimit(state->GetFragmentCountToday))
        state->IsCanGetFragment = *below;
    // Only the count is stored; IsCanGetFragment is worked out again from it by
    // GetTodayFragmentCount. The window's age isn't checked here.
    engine::PlayerPrefs::SetFloat(CC::GetFragmentCountTodayFloat, state->GetFragmentCountToday);
}
