#pragma once

/// How a level moves its tables; the levels draw LeftAndRight or UpAndDown when they load.
enum class LevelActionType { StaticAct = 0, LeftAndRight = 1, UpAndDown = 2 };
