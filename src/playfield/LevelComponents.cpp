/*
 * Ties the concrete level classes to the registry in one place; a new level kind needs its own
 * Register line here to be named in templates.
 */
#include "playfield/LevelComponents.h"

#include "playfield/OneTableLevel.h"
#include "playfield/RewardLevel1.h"
#include "playfield/RewardLevel2.h"
#include "playfield/ThreeTableLevel.h"
#include "playfield/TwoTableLevel.h"

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    registry.Register<OneTableLevel>();
    registry.Register<TwoTableLevel>();
    registry.Register<ThreeTableLevel>();
    registry.Register<RewardLevel2>();
    registry.Register<RewardLevel1>();
}
