#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// What the command line asked of the game. Empty strings and unset optionals mean "use the
/// settings file or the default".
struct AppOptions {
    std::string serverUrl;
    std::string dataDir;
    std::string settingsFile;
    /// An offline configuration document: no server, this file checked as a downloaded one.
    std::string configFile;
    /// Where event reports go as JSON lines (empty: the server, or nowhere with configFile).
    std::string eventLog;
    bool headless = false;
    std::optional<double> seconds;  ///< quit after this much game time
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    double speed = 0.0;  ///< headless: 0 = as fast as possible, 1 = real time
    std::string screenshot;
    std::string report;
    std::string showForm;  ///< a form to open once play runs ("Name" or "Name:code:amount")
    std::string logLevel = "info";

    // The simulated ad network's settings, over the settings file's.
    std::optional<bool> adTest;  ///< test mode: videos pay at once without an ad
    std::optional<double> adFillRate;
    std::optional<double> adLoadFailureRate;
    std::optional<double> adPlayFailureRate;
    std::optional<double> adLoadSeconds;
    std::optional<double> adVideoSeconds;
    std::optional<std::uint64_t> adSeed;
};
