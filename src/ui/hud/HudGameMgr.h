#pragma once

// The start flow calls the game flow controller when the build has it; until then each call
// site logs that the step was skipped.
#if __has_include("core/GameMgr.h")
#include "core/GameMgr.h"
#define TUMBLE_HAS_GAMEMGR 1
#endif
