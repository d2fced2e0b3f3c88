#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/ThresholdMap.h"

/// The economy record of the configuration: every amount, weight, limit and timer. Scalars are
/// text, numbers included, parsed by their readers at each use. Maps and lists are kept as JSON
/// as they stand, so readers walk map entries in document order (threshold maps depend on it);
/// the threshold maps a frequent draw walks also hold their keys parsed once.
struct Init {
    using Json = nlohmann::ordered_json;

    std::optional<std::string>
        reward_box_pr;  ///< share 0..1 of a level's reward positions given a reward obstacle
    std::optional<std::string>
        reward_gold_weight;  ///< weight of the coin obstacle in the reward-obstacle draw
    std::optional<std::string> reward_dollar_weight;  ///< weight of the money obstacle in that
                                                      ///< draw, times the money factor
    std::optional<MoneyThresholds>
        dollarPara;  ///< money threshold -> money factor (thresholds ascending)
    std::optional<CoinThresholds>
        gold_weight;  ///< coin threshold -> 5 weights of the coin values 1, 5, 25, 100, 500
    std::optional<MoneyThresholds>
        dollar_weight;  ///< money threshold -> 5 weights of the money values 1, 2, 5, 10, 50 cents
    std::optional<std::string>
        reward_level_limit;  ///< a reward level follows every this many levels (at least 1)
    std::optional<std::string> box_level_limit;   ///< not read by the game
    std::optional<std::string> slot_level_limit;  ///< not read by the game
    std::optional<Json> box_reward_gold;          ///< reward-box coin amount -> weight
    std::optional<MoneyThresholds>
        box_reward_dollar;  ///< money threshold -> (amount in cents -> weight)
    std::optional<Json>
        slot_reward_list;  ///< money threshold -> list of {type, num, weight}, one per wheel sector
    std::optional<std::string> ball_add_count;    ///< bullets bought by the bullet offer
    std::optional<std::string> ball_dollar_num;   ///< money price of the bullet offer, dollars
    std::optional<std::string> skill_cd_time;     ///< bullets to fire to charge the skill
    std::optional<std::string> skill_dollar_num;  ///< money price of an immediate skill, dollars
    std::optional<std::string> gold_price;    ///< coins needed for the coin gift (big integer text)
    std::optional<std::string> gold_goods;    ///< what the coin gift gives, shown as written
    std::optional<std::string> dollar_price;  ///< money needed for a money gift, dollars
    std::optional<std::string> dollar_goods;  ///< money needed to cash out, dollars
    std::optional<std::string> fever_exp;     ///< experience that starts fever
    std::optional<std::string> fever_time;    ///< length of fever, seconds
    std::optional<Json> scratchReward;        ///< match count -> scratch prize amount
    std::optional<Json> scratchRewardUnit;    ///< match count -> "gold" or "dollar"
    std::optional<std::string> scratchFullLimit;  ///< not read by the game
    std::optional<Json> scratchWeight;            ///< money threshold -> (match count -> weight)
    std::optional<Json> fragment_max;             ///< prize kind name -> fragments needed
    std::optional<std::string> fragment_oneday_limit;  ///< fragments granted per 24-hour window
    std::optional<std::string> first_reward;           ///< money of the first-money popup, cents
    std::optional<Json>
        fragment_countlist;  ///< progress threshold -> comma-separated fragment counts
    std::optional<Json>
        reward_weight;  ///< random-reward option (slot, scratch, fragment) -> weight
    std::optional<std::string> slot_limit;        ///< most turntable spins a player can hold
    std::optional<std::string> scratch_limit;     ///< most scratch cards a player can hold
    std::optional<MoneyThresholds> dollar_store;  ///< money threshold -> exchange-shop money, cents
    std::optional<std::string>
        store_price;  ///< coin price of one exchange-shop purchase (big integer text)
    std::optional<std::string> store_time_n;  ///< seconds before the shop first opens
    std::optional<std::string> store_time_m;  ///< seconds the shop stays closed between openings
    std::optional<std::string> store_limit_time;      ///< seconds the shop stays open
    std::optional<std::string> store_dollar_limit;    ///< money purchases allowed in the shop
    std::optional<std::string> store_fragment_limit;  ///< fragment purchases allowed in the shop
    std::optional<Json>
        fly_reward_weight;  ///< flying-bonus kind (dollar, gold, fragment) -> weight
    std::optional<MoneyThresholds>
        fly_dollar;  ///< money threshold -> "min,max" cents of the flying bonus
    std::optional<std::string> fly_gold;    ///< "min,max" coins of the flying bonus
    std::optional<std::string> fly_time_n;  ///< seconds before the first flying bonus
    std::optional<std::string> fly_time_m;  ///< seconds between two flying bonuses
    std::optional<Json>
        signin_reward_lits;  ///< list of {image_name, type, num}, one per sign-in day

    /// Fills the record by member name; unknown members ignored, absent ones left empty.
    static Init FromJson(const nlohmann::ordered_json& json);
};
