/*
 * Plays a sound on a hit without removing the block; the IsGone guard keeps its drop counted once.
 */
#include "playfield/NormalObstacle.h"

#include "core/GameSeams.h"

void NormalObstacle::HitObstacle(const engine::Collision&) {
    GameSeams::Get().sounds->PlaySceneSound("ObHit");
}

void NormalObstacle::DestroyObstacle() {
    if (IsGone()) return;
    ObstacleBase::DestroyObstacle();
    GameSeams::Get().playfieldProfile->ChangeNormalObDropCount(1);
}
