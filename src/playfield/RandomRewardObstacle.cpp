#include "playfield/RandomRewardObstacle.h"

#include "playfield/PlayfieldHooks.h"
#include "playfield/SceneEffectMgr.h"

void RandomRewardObstacle::HitObstacle(const engine::Collision&) {
    PlayfieldHooks& hooks = PlayfieldHooks::Get();
    hooks.Sound("ObReward");
    PlayEffect(SceneEffectMgr::kBoxEffectPool);
    hooks.Call("CreateRandomReward", hooks.CreateRandomReward);
    DestroyObstacle();
}

void RandomRewardObstacle::LeavePlayfield() {
    PlayfieldHooks& hooks = PlayfieldHooks::Get();
    hooks.Call("CreateRandomReward", hooks.CreateRandomReward);
    DestroyObstacle();
}
