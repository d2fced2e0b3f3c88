#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameSeams.h"
#include "engine/text/BigInteger.h"
#include "minigames/FragmentItemInfo.h"
#include "minigames/FragmentReward.h"
#include "playfield/ObstacleType.h"
#include "server/FragmentWeight.h"
#include "server/ServerConfigCalcState.h"

/// Every reward amount and reward choice, computed at each call from the economy record
/// (NetInfoMgr.InitData) and the player's balances (DataMgr). Money weights are scaled by the
/// money factor, so money rewards thin out as the money balance grows. A missing or broken
/// configuration value writes a log line and gives the fallback named with each function.
class ServerConfigCalc {
  public:
    // ---- The run-long fields (a scene singleton) ----
    /// The fields; null (logged) when there is no scene.
    static ServerConfigCalcState* State();
    /// Fragments granted in the current window; 0 without a scene.
    static float GetFragmentCountToday();
    /// Whether fragments may still be granted today; false without a scene.
    static bool IsCanGetFragment();
    /// Whether this start opened a new 24-hour window; false without a scene.
    static bool IsPassOneDay();
    /// The fragment amount steps; empty without a scene.
    static std::vector<FragmentWeight> FragmentWeightList();

    // ---- Money factor and reward obstacles ----
    /// The money factor for a balance of `money` dollars: the value of the first dollarPara
    /// entry whose threshold is at least `money`; -1 when none is (no money rewards).
    static float GetDollarPara(float money);
    /// Weights of the reward-obstacle kind, [money weight x factor, coin weight]; empty above
    /// the last money threshold (or with a broken configuration).
    static std::vector<float> GetRewardObList();
    /// Draws the reward-obstacle kind over `list`: MoneyObstacle for the first entry, else
    /// CoinObstacle (an empty list included).
    static ObstacleType GetRewardObType(const std::vector<float>& list);
    /// Coins of a coin obstacle (1, 5, 25, 100 or 500, by gold_weight for the player's coins);
    /// 0 when nothing can be drawn.
    static engine::BigInteger GetRewardCoinValue();
    /// Cents of a money obstacle (1, 2, 5, 10 or 50, by dollar_weight for the player's money);
    /// 0 when nothing can be drawn.
    static float GetRewardMoneyValue();

    // ---- Reward box ----
    /// Coins of the reward box, drawn from box_reward_gold; its first amount when the draw
    /// gives nothing; 0 with a broken configuration.
    static engine::BigInteger GetRewardLevelBoxCoinValue();
    /// Dollars of the reward box, drawn from the box_reward_dollar table for the player's
    /// money (amounts in cents, divided by 100); 0 when nothing can be drawn.
    static float GetRewardLevelBoxMoneyValue();
    /// Appends each key of `map` to `valueList` and its weight to `weightList` (document order;
    /// a weight that does not parse is 0), then draws an index over the weights (-1: none).
    static int GetIndex(std::vector<std::string>& valueList, std::vector<float>& weightList,
                        const nlohmann::ordered_json& map);

    // ---- Flying bonus, exchange shop, random reward ----
    /// The flying bonus kind ("dollar", "gold", "fragment"), drawn from fly_reward_weight with
    /// money kinds scaled by the money factor; "fragment" is left out when no prize may receive
    /// fragments today (as for the random reward). Empty text when nothing can be drawn (no
    /// bonus).
    static std::string GetFlyBirdReward();
    /// Dollars of a money flying bonus: uniform in the fly_dollar range (cents) for the
    /// player's money, rounded to 3 decimals; 0 for an entry without a comma or no entry.
    static float GetFlyBirdRewardMoneyValue();
    /// Coins of a coin flying bonus as decimal text: uniform from the first fly_gold number up
    /// to the second minus 1; "0" with a broken configuration.
    static std::string GetFlyBirdRewardCoinValue();
    /// Dollars of one exchange-shop money purchase (dollar_store cents for the player's money);
    /// 0.001 when no entry matches.
    static float GetExchangeShopShowMoneyValue();
    /// The random-reward option ("slot", "scratch", "fragment" or another configured key),
    /// drawn from reward_weight; "fragment" is left out once today's quota is reached or when
    /// every prize is within 5 fragments of completion. Empty text when nothing can be drawn
    /// (no reward).
    static std::string GetRandomRewardObstacleOption();

    // ---- Prize fragments ----
    /// A fragment offer: a prize more than 5 fragments short of completion, picked uniformly,
    /// and an amount drawn from the step for its progress; {RandomType, 1} when there is no
    /// such prize or no step.
    static FragmentItemInfo getFragmentItemInfo();
    /// Appends one step per entry of `map` (fragment_countlist: progress -> "a,b,c"), in
    /// document order. Run once at game start; a second call appends again.
    static void SetFragmentWeightList(const nlohmann::ordered_json& map);
    /// The prize's display text ("iPhone 12 Pro"); empty for a kind outside 0 ... 8.
    static std::string GetDesByFragmentRewardType(FragmentReward kind);
    /// Opens or resumes the 24-hour fragment quota window from the store; called by every
    /// profile load.
    static void GetTodayFragmentCount();
    /// Adds `count` granted fragments to today's total, stores it and updates the quota flag.
    static void SetTodayFragmentCount(float count);
};

/// The reward calculations as the playfield's reward-values seam: one per scene
/// (engine::Singleton), registered by the composition root.
class ServerRewardValues : public PlayfieldRewardValues {
  public:
    engine::BigInteger GetRewardCoinValue() override {
        return ServerConfigCalc::GetRewardCoinValue();
    }
    float GetRewardMoneyValue() override { return ServerConfigCalc::GetRewardMoneyValue(); }
};
