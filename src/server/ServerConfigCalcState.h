#pragma once

#include <vector>

#include "server/FragmentWeight.h"

/// The run-long state of the reward calculations: today's fragment quota and the fragment
/// amount steps. Kept as a scene singleton (engine::Singleton), so a fresh scene starts clean.
struct ServerConfigCalcState {
    /// Fragments granted in the current 24-hour window.
    float GetFragmentCountToday = 0.0f;
    /// False once the window's quota (fragment_oneday_limit) is reached.
    bool IsCanGetFragment = true;
    /// The steps of fragment_countlist, in document order; filled once at game start.
    std::vector<FragmentWeight> FragmentWeightList;
    /// True when this start opened a new 24-hour window (the HUD's gift box wobbles).
    bool IsPassOneDay = false;
};
