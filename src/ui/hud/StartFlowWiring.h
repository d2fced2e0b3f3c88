#pragma once

class GameMgr;

/// Connects the game flow controller's outward calls to the pieces that now exist: forms are
/// shown and closed through the form manager, the pop-up check reads its stack, and event-log
/// ids go out through the reporter (the first parameter, if any, as params1).
void WireGameMgrToFormsAndEventLog(GameMgr& game);
