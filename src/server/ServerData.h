#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/Init.h"

/// The ad-and-switch record of the configuration. Every member is text, numbers included;
/// readers parse them at each use. `init` holds the economy record as a JSON document.
struct ServerData {
    std::optional<std::string> ga_event_count;  ///< videos at which the attribution event goes
    std::optional<std::string> ga_event_hour;   ///< attribution window, hours since first login
    std::optional<std::string> init;            ///< the Init document as JSON text
    std::optional<std::string> inter_count;     ///< declined offers that bring an interstitial
    std::optional<std::string> inter_freq;      ///< seconds without offer interstitials after one
    std::optional<std::string> apple_pie;       ///< review switch: "apple" hides switched content
    std::optional<std::string> ad_limit_hour;   ///< not read by the game
    std::optional<std::string> ad_limit_interval;  ///< not read by the game
    std::optional<std::string> inter_delay;  ///< seconds between an interstitial ready and shown
    std::optional<std::string> ad_limit;     ///< not read by the game
    std::optional<std::string> ad_fail_interval;  ///< seconds of "no ads" after a failed load
    std::optional<std::string> baoxiang_show;     ///< above 0 shows the HUD's gift-box button
    std::optional<std::string> inter_b2f_count;   ///< own returns from background per interstitial
    std::optional<std::string> inter_b2f_freq;    ///< seconds (plus 10) returns are not counted
    std::optional<std::string> nitro_placement_id;  ///< comma-separated ad-source ids for a toast
    std::optional<std::string> nt_switch;           ///< reward-timing switch of the video offers

    /// Fills the record by member name; unknown members ignored, absent ones left empty.
    /// An `init` given as an object (as in a configuration file) is kept as its JSON text.
    static ServerData FromJson(const nlohmann::ordered_json& json);

    /// Parses `init` into the economy record; empty (with a log line) when `init` is absent or
    /// is not a JSON object document.
    std::optional<Init> ParseInit() const;
};
