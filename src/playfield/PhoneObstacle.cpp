/*
 * Removes the opened box through DestroyObstacle after a delay.
 */
#include "playfield/PhoneObstacle.h"

void PhoneObstacle::OpenRewardBox() {
    Invoke("OpenRewardBox", 1.5f, [this] { DestroyObstacle(); });
}
