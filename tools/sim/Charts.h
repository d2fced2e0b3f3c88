#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlayerResult.h"

/// The run's charts as PNG files in `out`, drawn by gnuplot from data files written beside
/// them (`charts/`): money over play time with the p10-p90 band and the median
/// (money.png), rewarded videos shown per hour by ad index (videos.png) and the share of
/// players past each redeem threshold by day (thresholds.png). Returns false with `error` set
/// when gnuplot cannot be run; the data files are written anyway.
bool DrawCharts(const std::filesystem::path& out, const nlohmann::ordered_json& summary,
                const std::vector<PlayerResult>& players, std::string& error);
