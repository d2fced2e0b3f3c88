#pragma once

#include <string>
#include <vector>

#include "PlayerResult.h"
#include "SimulatedPlayer.h"

/// Plays `players` on `jobs` threads (each player wholly on one thread, one game scene at a
/// time), returning their results in the order given, so the outcome does not depend on the
/// number of jobs. While `progress` is set and stderr is a terminal, a progress bar there shows
/// players done, simulated hours and the time left. Throws std::runtime_error naming the
/// player when one fails, or when a stop signal ends the run.
std::vector<PlayerResult> RunPlayers(const SimWorld& world, const std::vector<PlayerSpec>& players,
                                     int jobs, const std::string& label);
