/*
 * Asks the game flow for a random reward and then removes the block, with sound and sparkles only
 * on a hit.
 */
#include "playfield/RandomRewardObstacle.h"

#include "core/GameSeams.h"
#include "playfield/SceneEffectMgr.h"

void RandomRewardObstacle::HitObstacle(const engine::Collision&) {
    GameSeams::Get().sounds->PlaySceneSound("ObReward");
    PlayEffect(SceneEffectMgr::kBoxEffectPool);
    GameSeams::Get().playfieldFlow->CreateRandomReward();
    DestroyObstacle();
}

void RandomRewardObstacle::LeavePlayfield() {
    // The base skips this call once the block is gone, so a block already hit gives no second
    // reward here.
    GameSeams::Get().playfieldFlow->CreateRandomReward();
    DestroyObstacle();
}
