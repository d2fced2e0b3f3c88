#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Component;
}

/// Calls the game flow controller makes into pieces built around it that may not be present
/// (the form manager, the reward effects overlay, the fragment popup, the event-log
/// reporter). Each piece sets its entries when it is created. An action left unset writes a
/// log line naming it and is skipped; a query left unset answers as its comment says.
struct GameMgrHooks {
    // ---- Form manager (UIManger) ----
    /// UIManger.ShowUIForms(name): shows (creating on first use) the form of that class name.
    std::function<void(const std::string&)> ShowUIForms;
    /// UIManger.CloseUIForms(name).
    std::function<void(const std::string&)> CloseUIForms;
    /// True while the form manager's stack of pop-up forms is not empty; unset reads false.
    std::function<bool()> IsAnyPopUpFormOpen;

    // ---- Reward effects overlay (UIEffectPanel) ----
    /// UIEffectPanel.TipEffect(des): a short tip on screen.
    std::function<void(const std::string&)> TipEffect;
    /// UIEffectPanel.RandomRewardIconFly(type, from the world origin, no completion action):
    /// type 0 flies a turntable icon to the HUD's turntable button, 1 a scratch card.
    std::function<void(int)> RandomRewardIconFly;

    // ---- Pop-ups with set-up calls ----
    /// GetFragmentPanel.SetUIList(), right after the form was shown.
    std::function<void()> GetFragmentPanelSetUIList;

    // ---- Event log (PostEventScript) ----
    /// PostEventScript.SendEvent(id, parameters): posts an event-log id ("1005").
    std::function<void(const std::string&, const std::vector<std::string>&)> SendEvent;
};
