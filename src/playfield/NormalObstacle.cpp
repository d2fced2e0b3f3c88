#include "playfield/NormalObstacle.h"

#include "playfield/PlayfieldHooks.h"

void NormalObstacle::HitObstacle(const engine::Collision&) {
    PlayfieldHooks::Get().Sound("ObHit");
}

void NormalObstacle::DestroyObstacle() {
    if (IsGone()) return;
    ObstacleBase::DestroyObstacle();
    PlayfieldHooks::Get().NormalDrop(1);
}
