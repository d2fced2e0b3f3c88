#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Singleton.h"
#include "engine/text/BigInteger.h"

class MessageData;

/// Counters of one run for the headless report: levels passed (reward levels among them),
/// balls launched, obstacles removed by kind and fevers started. The game updates it as
/// things happen; the report adds the profile's balances and the scene's clock.
class RunStats : public engine::MonoSingleton<RunStats> {
  public:
    static constexpr const char* kTypeName = "RunStats";

    void Awake() override;
    void OnDestroy() override;

    /// A level was passed (reward levels count in both totals).
    void OnLevelPassed(bool rewardLevel);
    /// An obstacle of `kind` (its class name, "CoinObstacle") went: it fell to the ground,
    /// left the playfield or was opened.
    void OnObstacleDropped(const std::string& kind);
    /// A ball was launched.
    void OnShot() { ++shots; }
    /// A form was asked for (kept for the report while forms are missing).
    void OnFormRequested(const std::string& name) { ++formsRequested[name]; }

    // ---- Advertising ----
    /// Rewarded videos by ad index ("10" ... "24").
    struct VideoCounts {
        int requested = 0;  ///< a panel asked for one
        int shown = 0;      ///< one started playing
        int rewarded = 0;   ///< the reward was earned (test mode: at once)
    };
    void OnVideoRequested(const std::string& index) { ++videos[index].requested; }
    void OnVideoShown(const std::string& index) { ++videos[index].shown; }
    void OnVideoRewarded(const std::string& index) { ++videos[index].rewarded; }
    void OnInterstitialShown() { ++interstitials_shown; }
    /// A video offer was declined, skipped or paid with money.
    void OnDecline() { ++declines; }

    // ---- Earnings by source ----
    /// Coins paid to the profile from `source` (an obstacle kind or a pop-up's class name).
    void OnCoinsEarned(const std::string& source, const engine::BigInteger& coins);
    /// Money (dollars) paid to the profile from `source`.
    void OnMoneyEarned(const std::string& source, float money) { moneyBySource[source] += money; }

    /// The report: levels_passed, reward_levels_passed, shots, dropped (by obstacle class), coins
    /// (decimal text), money (dollars), bullets, fevers, frames, game_seconds, forms_requested,
    /// videos (by ad index: requested, shown, rewarded), interstitials_shown, declines,
    /// coins_by_source (decimal text), money_by_source (dollars), cards_scratched, spins and
    /// what the two mini-games paid (scratch_paid, wheel_paid: coins, money, balls); fragments
    /// (the fragments owned by prize kind at the end), shop_purchases (exchanges credited in
    /// this run: money, fragment) and signin_days (daily-bonus rewards collected in this run).
    nlohmann::ordered_json Report() const;
    /// Writes the report to `path`; false (logged) when the file cannot be written.
    bool WriteReport(const std::string& path) const;

    int levels_passed = 0;
    int reward_levels_passed = 0;
    int shots = 0;
    int fevers = 0;
    std::map<std::string, int> dropped;
    std::map<std::string, int> formsRequested;
    std::map<std::string, VideoCounts> videos;
    int interstitials_shown = 0;
    int declines = 0;
    std::map<std::string, engine::BigInteger> coinsBySource;
    std::map<std::string, double> moneyBySource;
    // ---- Mini-games (their coins and money are in the by-source maps) ----
    int cards_scratched = 0;  ///< scratch cards revealed
    int spins = 0;            ///< wheel spins turned
    int spin_balls = 0;       ///< bullets the wheel paid
    // ---- Prizes ----
    int shop_money_purchases = 0;     ///< money exchanges credited
    int shop_fragment_purchases = 0;  ///< fragment exchanges credited
    int signin_days = 0;              ///< daily-bonus rewards handed to the reward notice

  private:
    void OnStartFeverMode(const MessageData*) { ++fevers; }
};
