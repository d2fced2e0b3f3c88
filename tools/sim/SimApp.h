#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the command line asked of tumble-sim.
struct SimOptions {
    std::string config;   ///< the configuration document to judge
    std::string compare;  ///< a second document played by the same players (optional)
    int players = 100;
    int days = 7;
    double minutesPerDay = 20.0;
    std::uint64_t seed = 1;
    int jobs = 0;  ///< 0: every core
    std::string out = "sim-out";
    int shardIndex = 1;                  ///< K of --shard K/N (1-based)
    int shardCount = 1;                  ///< N of --shard K/N
    std::vector<std::string> mergeDirs;  ///< `merge DIR...`: the shards' output folders
};

/// The economy simulator: checks the document, plays the players (or this shard's slice of
/// them), and writes the table on stdout and summary.json, players.csv, players.json and the
/// charts in the output folder; `merge` combines the shards' players.json into the same.
/// Returns the process exit code (1 on a refused document or a failed run, with a message on
/// stderr).
int RunSim(const SimOptions& options);
