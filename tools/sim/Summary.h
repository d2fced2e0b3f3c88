#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlayerResult.h"

/// The arguments a run was made with; the same in every shard of it.
struct RunMeta {
    std::string config;  ///< the document's file name
    int players = 0;
    int days = 0;
    double minutesPerDay = 0.0;
    std::uint64_t seed = 0;

    nlohmann::ordered_json ToJson() const;
    static RunMeta FromJson(const nlohmann::ordered_json& j);
    bool operator==(const RunMeta&) const = default;
};

/// p10, median and p90 of `values` (linear between the nearest ranks); all 0 when empty.
struct Percentiles {
    double p10 = 0.0, median = 0.0, p90 = 0.0;
    static Percentiles Of(std::vector<double> values);
};

/// The run's summary over `players` (sorted by index): per behaviour and overall, the
/// percentiles across players of what the game measured per hour of play, the days and hours
/// until each redeem threshold, and the sign-in days offered. A counter is listed only when
/// this build of the game reports it. Depends only on the players' results, so a run, its
/// shards merged, and any number of jobs give the same summary.
nlohmann::ordered_json Summarize(const RunMeta& meta, const std::vector<PlayerResult>& players);

/// The summary as a readable table.
std::string SummaryTable(const nlohmann::ordered_json& summary);

/// Two summaries side by side (medians over all players) with the differences.
std::string CompareTable(const nlohmann::ordered_json& a, const nlohmann::ordered_json& b);

/// One row per player: index, seed, behaviour, play hours, per-hour rates, balances,
/// thresholds reached, sign-in days.
std::string PlayersCsv(const std::vector<PlayerResult>& players);
