/*
 * Passes the concrete playfield component types, one by one, to the registry it is given. It keeps
 * no state of its own, so what is registered lives in that registry.
 */
#include "playfield/PlayfieldComponents.h"

#include "playfield/ChestObstacle.h"
#include "playfield/CoinObstacle.h"
#include "playfield/ExplosionObstacle.h"
#include "playfield/FistSkill.h"
#include "playfield/GroundTrigger.h"
#include "playfield/MoneyObstacle.h"
#include "playfield/NormalBullet.h"
#include "playfield/NormalCannon.h"
#include "playfield/NormalObstacle.h"
#include "playfield/NuclearBombSkill.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/ParticleScript.h"
#include "playfield/PhoneObstacle.h"
#include "playfield/RandRewardItemList.h"
#include "playfield/RandomRewardObstacle.h"
#include "playfield/SceneEffectMgr.h"
#include "playfield/SkillMgr.h"
#include "playfield/SplinteringObstacle.h"
#include "playfield/Switch.h"
#include "playfield/TouchMgr.h"

// Register takes the class as a template argument, which is why the header of each component is
// included above. A new component needs both its include and a line here. Shared bases such as
// ObstacleBase are not listed, only the kinds built on them, and the effect pools are absent
// because ObjectPoolManager creates them by type through CreateObjectPool.
void RegisterPlayfieldComponents(engine::ComponentRegistry& registry) {
    registry.Register<ParticleScript>();
    registry.Register<NormalCannon>();
    registry.Register<NormalBullet>();
    registry.Register<NormalObstacle>();
    registry.Register<SplinteringObstacle>();
    registry.Register<ExplosionObstacle>();
    registry.Register<CoinObstacle>();
    registry.Register<MoneyObstacle>();
    registry.Register<RandomRewardObstacle>();
    registry.Register<ChestObstacle>();
    registry.Register<PhoneObstacle>();
    registry.Register<Switch>();
    registry.Register<GroundTrigger>();
    registry.Register<RandRewardItemList>();
    registry.Register<NuclearBombSkill>();
    registry.Register<FistSkill>();
    registry.Register<SkillMgr>();
    registry.Register<SceneEffectMgr>();
    registry.Register<ObjectPoolManager>();
    registry.Register<TouchMgr>();
}
