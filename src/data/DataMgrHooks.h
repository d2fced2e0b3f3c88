#pragma once

#include <functional>
#include <string>

class UIMyPrize;

/// Calls the player profile makes into pieces built around it (game flow, form manager,
/// clock counters, reward calculations, event log). Each piece sets its entries when it is
/// created. An action left unset writes a log line naming it and is skipped; a query left
/// unset answers as the comment says.
struct DataMgrHooks {
    // ---- Game flow (GameMgr) ----
    /// GameMgr.GameMgrStart: the run starts once the profile is read.
    std::function<void()> GameMgrStart;
    /// GameMgr.SetUseCannon: reload the cannon after a grade change.
    std::function<void()> SetUseCannon;
    /// GameMgr.IsRewardLevel; unset reads false.
    std::function<bool()> IsRewardLevel;
    /// Sets GameMgr.WaitDoFever: fever starts once no pop-up form is open.
    std::function<void()> SetWaitDoFever;
    /// GameMgr.ShowTip: a short tip on screen (the store cannot save).
    std::function<void(const std::string&)> ShowTip;
    /// GameMgr.GetUIMyPrize: a new prize widget cloned from its template. Unset (or null),
    /// DataMgr makes a bare prize record object under its own scene object.
    std::function<UIMyPrize*()> GetUIMyPrize;

    // ---- Form manager (UIManger) ----
    /// True while the form manager's stack of pop-up forms is not empty; unset reads false.
    std::function<bool()> IsAnyPopUpFormOpen;

    // ---- Clock counters ----
    /// Exchange-shop schedule (first load and foreground return).
    std::function<void()> CalcLastExchangeStoreShowTime;
    /// Flying-bonus schedule (first load and foreground return).
    std::function<void()> CalcFlyBirdTime;
    /// Daily sign-in computation (every profile load).
    std::function<void()> SignCalc;
    /// Everything the return to the foreground recomputes (offline refill, interstitial on
    /// return, the two schedules), in that order.
    std::function<void()> OnForegroundReturn;

    // ---- Reward calculations ----
    /// ServerConfigCalc.GetTodayFragmentCount: the fragment quota window (every load).
    std::function<void()> GetTodayFragmentCount;

    // ---- Event log ----
    /// Posts the four lifetime counters when the app goes to the background.
    std::function<void()> ReportBackgroundCounters;
};
