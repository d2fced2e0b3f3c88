#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "Behaviour.h"
#include "PlayerResult.h"
#include "engine/settings/Settings.h"
#include "engine/text/BigInteger.h"

/// What every player of a run shares; read only while the players run.
struct SimWorld {
    std::string configText;           ///< the checked configuration document
    engine::Settings settings;        ///< the build's settings (assets/settings.json)
    std::filesystem::path resources;  ///< assets/Resources
    std::filesystem::path dataRoot;   ///< each player's data folder is made in here
    int days = 1;
    double minutesPerDay = 20.0;
    std::int64_t startUnixMillis = 0;  ///< midnight before the first simulated day
    /// The redeem thresholds the document sets (coins above gold_price; money at or above
    /// dollar_price and dollar_goods).
    std::optional<engine::BigInteger> goldPrice;
    std::optional<float> dollarPrice;
    std::optional<float> dollarGoods;
};

/// One simulated player.
struct PlayerSpec {
    int index = 0;
    std::uint64_t seed = 0;
    const Behaviour* behaviour = nullptr;
};

/// A player's seed: a fixed mix of the run's seed and the player's index, so a player plays
/// the same game in any shard and with any number of jobs.
std::uint64_t PlayerSeed(std::uint64_t runSeed, int index);

/// Plays one player's days on the calling thread: each day is a start of the app (a fresh
/// headless game scene built by BuildGameScene on the player's own data folder, offline on
/// the world's document, the built-in player on the behaviour's policy) whose play is split
/// into sessions; between sessions the app goes to the background and the simulated wall
/// clock moves on by hours, between days to the next morning. `playedFrames` counts the
/// frames played, for a progress display. Returns early (incomplete) once `stop` is set.
PlayerResult PlayPlayer(const SimWorld& world, const PlayerSpec& spec,
                        std::atomic<long long>& playedFrames, const std::atomic<bool>& stop);
