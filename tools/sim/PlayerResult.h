#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

/// When a simulated player first reached a redeem threshold.
struct ThresholdReach {
    std::optional<int> day;           ///< the simulated day (1 = the first); unset: never
    std::optional<double> playHours;  ///< hours of play until then
};

/// What one simulated player did over all its days: the game's own run counters (the headless
/// report's, summed over the days), the balances as they moved, and the clock-driven events.
struct PlayerResult {
    int index = 0;
    std::uint64_t seed = 0;
    std::string behaviour;
    double playSeconds = 0.0;  ///< game time played, loading screens included
    double moneyEarned = 0.0;  ///< dollars: every rise of the money balance, added up
    double moneySpent = 0.0;   ///< dollars: every fall of the money balance, added up
    double coinsEarned = 0.0;  ///< every rise of the coin balance, added up
    float moneyEnd = 0.0f;
    std::string coinsEnd = "0";  ///< decimal text
    /// The game's report counters (core/GameBootstrap.h GameReport) summed over the days:
    /// numbers only, nested as in the report; balances and flags left out.
    nlohmann::ordered_json counters = nlohmann::ordered_json::object();
    /// By threshold member ("gold_price", "dollar_price", "dollar_goods"); only those the
    /// document sets.
    std::map<std::string, ThresholdReach> thresholds;
    /// Per simulated day: the sign-in day the game offered at that day's start (0: none).
    std::vector<int> signInDay;
    /// The money balance after each whole minute of play.
    std::vector<float> moneyByMinute;

    // Measured only when this build of the game has the feature (its form exists).
    /// Daily bonus: the sign-ins collected.
    std::optional<int> signInsCollected;
    /// Exchange shop: purchases (money and fragment exchanges).
    std::optional<int> shopPurchases;
    /// Prize fragments by prize kind ("IPhone"): fragments gained, and the day one prize was
    /// first complete.
    struct Fragments {
        double gained = 0.0;
        std::optional<int> completeDay;
    };
    std::optional<std::map<std::string, Fragments>> fragments;

    nlohmann::ordered_json ToJson() const;
    /// Throws nlohmann::json::exception on a document of another shape.
    static PlayerResult FromJson(const nlohmann::ordered_json& j);
};

/// Adds the numbers of a game report into `into` (same nesting); numeric texts (coin amounts)
/// count as numbers. Snapshots (balances, flags, the waiting reason) are skipped.
void AddReportCounters(nlohmann::ordered_json& into, const nlohmann::ordered_json& report);
