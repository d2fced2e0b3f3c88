/*
 * Turns the configuration's economy object into an Init by copying members one by one under their
 * JSON names. Plain members go straight through engine::fillMember, whereas threshold maps take a
 * detour through the local overload, which reads the raw JSON first and then builds the map from
 * it. No amount or limit is range-checked here; numeric text stays text until a reader parses it.
 */
#include "server/Init.h"

#include "engine/text/JsonFill.h"

namespace {

/// Fills a threshold map member, parsing its keys once.
template <typename Key>
void fillMember(const nlohmann::ordered_json& json, std::string_view name,
                std::optional<ThresholdMap<Key>>& out) {
    // The raw JSON goes into a temporary optional, so an absent member can be told from a present
    // one before any keys are parsed.
    std::optional<nlohmann::ordered_json> map;
    engine::fillMember(json, name, map);
    // Clearing first means a missing member leaves the target empty even if it held a map before.
    out.reset();
    // The JSON is handed over as an rvalue, so `map` must not be read after this.
    if (map) out.emplace(std::move(*map));
}

}  // namespace

Init Init::FromJson(const nlohmann::ordered_json& json) {
    Init r;
    // Each string must match the document's key letter for letter; after a rename on one side the
    // member would simply stay empty.
    engine::fillMember(json, "reward_box_pr", r.reward_box_pr);
    engine::fillMember(json, "reward_gold_weight", r.reward_gold_weight);
    engine::fillMember(json, "reward_dollar_weight", r.reward_dollar_weight);
    // Unqualified calls pick the overload above, which accepts only ThresholdMap members; the
    // qualified ones fill text or JSON members directly.
    fillMember(json, "dollarPara", r.dollarPara);
    fillMember(json, "gold_weight", r.gold_weight);
    fillMember(json, "dollar_weight", r.dollar_weight);
    engine::fillMember(json, "reward_level_limit", r.reward_level_limit);
    engine::fillMember(json, "box_level_limit", r.box_level_limit);
    engine::fillMember(json, "slot_level_limit", r.slot_level_limit);
    engine::fillMember(json, "box_reward_gold", r.box_reward_gold);
    fillMember(json, "box_reward_dollar", r.box_reward_dollar);
    engine::fillMember(json, "slot_reward_list", r.slot_reward_list);
    engine::fillMember(json, "ball_add_count", r.ball_add_count);
    engine::fillMember(json, "ball_dollar_num", r.ball_dollar_num);
    engine::fillMember(json, "skill_cd_time", r.skill_cd_time);
    engine::fillMember(json, "skill_dollar_num", r.skill_dollar_num);
    engine::fillMember(json, "gold_price", r.gold_price);
    engine::fillMember(json, "gold_goods", r.gold_goods);
    engine::fillMember(json, "dollar_price", r.dollar_price);
    engine::fillMember(json, "dollar_goods", r.dollar_goods);
    engine::fillMember(json, "fever_exp", r.fever_exp);
    engine::fillMember(json, "fever_time", r.fever_time);
    engine::fillMember(json, "scratchReward", r.scratchReward);
    engine::fillMember(json, "scratchRewardUnit", r.scratchRewardUnit);
    engine::fillMember(json, "scratchFullLimit", r.scratchFullLimit);
    engine::fillMember(json, "scratchWeight", r.scratchWeight);
    engine::fillMember(json, "fragment_max", r.fragment_max);
    engine::fillMember(json, "fragment_oneday_limit", r.fragment_oneday_limit);
    engine::fillMember(json, "first_reward", r.first_reward);
    engine::fillMember(json, "fragment_countlist", r.fragment_countlist);
    engine::fillMember(json, "reward_weight", r.reward_weight);
    engine::fillMember(json, "slot_limit", r.slot_limit);
    engine::fillMember(json, "scratch_limit", r.scratch_limit);
    fillMember(json, "dollar_store", r.dollar_store);
    engine::fillMember(json, "store_price", r.store_price);
    engine::fillMember(json, "store_time_n", r.store_time_n);
    engine::fillMember(json, "store_time_m", r.store_time_m);
    engine::fillMember(json, "store_limit_time", r.store_limit_time);
    engine::fillMember(json, "store_dollar_limit", r.store_dollar_limit);
    engine::fillMember(json, "store_fragment_limit", r.store_fragment_limit);
    engine::fillMember(json, "fly_reward_weight", r.fly_reward_weight);
    fillMember(json, "fly_dollar", r.fly_dollar);
    engine::fillMember(json, "fly_gold", r.fly_gold);
    engine::fillMember(json, "fly_time_n", r.fly_time_n);
    engine::fillMember(json, "fly_time_m", r.fly_time_m);
    engine::fillMember(json, "signin_reward_lits", r.signin_reward_lits);
    return r;
}
