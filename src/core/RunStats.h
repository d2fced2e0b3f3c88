#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Singleton.h"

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

    /// The report: levels_passed, reward_levels_passed, shots, dropped (by obstacle class), coins
    /// (decimal text), money (dollars), bullets, fevers, frames, game_seconds, forms_requested.
    nlohmann::ordered_json Report() const;
    /// Writes the report to `path`; false (logged) when the file cannot be written.
    bool WriteReport(const std::string& path) const;

    int levels_passed = 0;
    int reward_levels_passed = 0;
    int shots = 0;
    int fevers = 0;
    std::map<std::string, int> dropped;
    std::map<std::string, int> formsRequested;

  private:
    void OnStartFeverMode(const MessageData*) { ++fevers; }
};
