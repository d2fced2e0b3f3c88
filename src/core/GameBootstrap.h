#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Scene;
class ComponentRegistry;
struct Settings;
}  // namespace engine

/// Registers every game component with the scene's template registry (playfield, levels).
void RegisterGameComponents(engine::ComponentRegistry& registry);

/// Builds the game in `scene`: the physics world, the playfield ("Scenes/Playfield": camera,
/// light, ground, mounts, aim backdrop), the managers and their wiring. Until the form
/// manager exists, form requests are logged and counted in RunStats, and a reward box is
/// settled at once so the reward level ends as it would after the pop-up.
void BuildGameScene(engine::Scene& scene, const engine::Settings& settings);

/// Installs a checked configuration document (the server's `data` object) as if it had been
/// downloaded and starts the run: the profile is read and GameMgr.GameMgrStart runs. For
/// headless runs without the server and for tests; false (logged) when the document does not
/// pass the configuration checker.
bool StartRunWithConfig(const nlohmann::ordered_json& serverData);

/// StartRunWithConfig with the configuration document in `file` (the shipped
/// assets/config/default.json serves headless runs until the download is in place); false
/// (logged) when it cannot be read.
bool StartRunWithConfigFile(const std::string& file);

/// Adds the built-in player and a scripted input source for its taps (`--autoplay`).
void AttachAutoPlayer(engine::Scene& scene);

/// The run's report (RunStats): levels, shots, drops, balances, fevers, frames, game time.
nlohmann::ordered_json GameReport();
