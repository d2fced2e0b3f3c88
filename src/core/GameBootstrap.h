#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/Attribution.h"
#include "engine/host/OpenUrl.h"
#include "engine/settings/Settings.h"
#include "server/EventSink.h"

namespace engine {
class Scene;
class ComponentRegistry;
}  // namespace engine
class GameSeams;

/// What BuildGameScene builds, and the pieces a caller replaces. The game passes its
/// settings and flags; a test or a tool replaces a seam in `replaceSeams` (a recording fake, a
/// scripted ad network), never by wiring its own copy of the game.
struct GameSceneOptions {
    /// The build's settings after the command line's overrides.
    engine::Settings settings;
    /// Seeds the scene's one random source (runs are then reproducible); unset, it is seeded
    /// from the system's entropy.
    std::optional<std::uint64_t> seed;
    /// Adds the built-in player and a scripted input source for its taps (`--autoplay`).
    bool autoplay = false;
    /// A form to open once play runs, with sample contents (`--show-form`; FormShowcase).
    std::string showForm;
    /// Runs once the real pieces are registered, before the first frame: replace any seam
    /// here (`seams.forms.Use(&recorder)`); what it replaced is still reachable before.
    std::function<void(GameSeams& seams)> replaceSeams;
    /// The ad network (tests: a scripted one); null: the simulated network the settings
    /// describe.
    std::unique_ptr<engine::AdNetwork> adNetwork;
    /// The attribution service; null: the log-line one.
    std::unique_ptr<engine::Attribution> attribution;
    /// Null: the desktop's opener, with the store page from the settings.
    std::unique_ptr<engine::UrlOpener> urlOpener;
    /// An offline configuration document (a file's text, such as assets/config/default.json):
    /// the game asks no server for anything and checks this document as it would a downloaded
    /// one. Unset: login and download from `settings.serverUrl`.
    std::optional<std::string> configDocument;
    /// Where event reports go; null: posted to the server, or nowhere with `configDocument`.
    std::shared_ptr<EventSink> eventSink;
};

/// Registers every game component with the scene's template registry (playfield, levels).
void RegisterGameComponents(engine::ComponentRegistry& registry);

/// The game's one composition root, used by the game (TumbleApp), the tools and every test
/// fixture. Builds the game in `scene`: the physics world, the canvas and the form manager,
/// the playfield ("Scenes/Playfield": camera, light, ground, mounts, aim backdrop), the
/// managers, their seams (core/GameSeams.h lists them and who fills each), and last the
/// server manager, which shows the loading screen and starts the login and configuration
/// download on the first frame. The game then starts as it does in use: the loading bar
/// completes, the profile is read, the title screen shows and play begins on its start
/// button. Forms not built yet go to MissingFormStandIn. The ad manager's object starts disabled
/// and is enabled once the configuration has arrived.
void BuildGameScene(engine::Scene& scene, GameSceneOptions options);

/// The run's report: RunStats's counters (levels, shots, drops, balances, fevers, frames,
/// game time), then "reached_title" (the title screen was shown), the HUD's
/// "bullets_refilled", "birds_seen", "birds_paid" and "store_windows_opened", and
/// "waiting_reason" (the loading screen's current reason for waiting, empty when none).
nlohmann::ordered_json GameReport();
