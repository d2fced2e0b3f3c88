#pragma once

#include <string>

class GameMgr;
class BaseUIForms;

/// Shows a game form by class name: through the form manager when the class is in
/// FormRegistry, else through MissingFormStandIn. The form shown, or null (stand-in or
/// failure).
BaseUIForms* ShowGameForm(const std::string& name);

/// Closes a game form by class name, routed as ShowGameForm routes it.
void CloseGameForm(const std::string& name);

/// Connects the game flow controller's outward calls to the pieces that now exist: forms are
/// shown and closed through ShowGameForm and CloseGameForm, the pop-up check reads the form
/// manager's stack, and event-log ids go out through the reporter (the first parameter, if
/// any, as params1).
void WireGameMgrToFormsAndEventLog(GameMgr& game);
