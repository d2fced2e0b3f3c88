#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/Attribution.h"
#include "engine/host/OpenUrl.h"

namespace engine {
class Scene;
class ComponentRegistry;
struct Settings;
}  // namespace engine

/// Pieces of the game a caller may replace (tests: a scripted ad network). Null members get
/// the game's own: the simulated ad network set up from the settings, the log-line attribution.
struct GameParts {
    std::unique_ptr<engine::AdNetwork> adNetwork;
    std::unique_ptr<engine::Attribution> attribution;
    /// Null: the desktop's opener, with the store page from the settings.
    std::unique_ptr<engine::UrlOpener> urlOpener;
};

/// Registers every game component with the scene's template registry (playfield, levels).
void RegisterGameComponents(engine::ComponentRegistry& registry);

/// Builds the game in `scene`: the physics world, the canvas and the form manager, the
/// playfield ("Scenes/Playfield": camera, light, ground, mounts, aim backdrop), the managers
/// and their wiring, and last the server manager, which shows the loading screen and starts
/// the login and configuration download on the first frame. The game then starts as it does
/// in use: the loading bar completes, the profile is read, the title screen shows and play
/// begins on its start button. Forms not built yet go to MissingFormStandIn.
/// The ad manager's object starts disabled and is enabled once the configuration has arrived.
void BuildGameScene(engine::Scene& scene, const engine::Settings& settings, GameParts parts = {});

/// Adds the built-in player and a scripted input source for its taps (`--autoplay`).
void AttachAutoPlayer(engine::Scene& scene);

/// The run's report: RunStats's counters (levels, shots, drops, balances, fevers, frames,
/// game time), then "reached_title" (the title screen was shown) and "waiting_reason" (the
/// loading screen's current reason for waiting, empty when none).
nlohmann::ordered_json GameReport();
