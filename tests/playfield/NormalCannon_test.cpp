/*
 * Fires the cannon at chosen points and follows the ball from the turning turret through its
 * flight to its return to the pool. CannonOpenFire only starts the turn; the ball appears during
 * later ticks, so the tests advance the scene in 0.02 s steps before looking for it. A landed ball
 * is queued and used again for a later shot, which is why its trail has to be emptied in between.
 */
#include "playfield/NormalCannon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/TrailRenderer.h"
#include "playfield/CannonFixture.h"
#include "playfield/ObjectPoolManager.h"
#include "playfield/TouchMgr.h"

using engine::GameObject;
using CannonTest = playfieldtest::CannonFixture;

namespace {

TEST_F(CannonTest, ATurnedTurretLaunchesOneBallThatComesDownNearTheAimPoint) {
    const glm::vec3 target = At(2, 1, 8);
    cannon->CannonOpenFire(target);
    EXPECT_TRUE(cannon->IsGuning());
    // The cannon aims 1.2 above the requested point, yet the flight is measured below against the
    // point itself.
    EXPECT_FLOAT_EQ(cannon->Hitpoint.y, target.y + 1.2f);
    scene.Tick(0.02f);
    EXPECT_TRUE(FlyingBalls().empty()) << "still turning";
    scene.RunFor(0.2f, 0.02f);
    EXPECT_FALSE(cannon->IsGuning());
    ASSERT_EQ(FlyingBalls().size(), 1u);
    EXPECT_EQ(calls.fired, 1);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticPattern::LightImpact), 1u);
    GameObject* flying = FlyingBalls()[0];
    float closest = 1e9f;
    // Watches 1.2 s of flight and keeps the nearest distance, because the ball does not stop at
    // the target.
    for (int i = 0; i < 60; ++i) {
        scene.Tick(0.02f);
        closest = std::min(closest, glm::length(flying->transform().position() - target));
    }
    EXPECT_LT(closest, 0.5f);
}

TEST_F(CannonTest, ATargetMoreThanFiftyDegreesUpIsRefusedAndLaunchesNothing) {
    cannon->CannonOpenFire(At(0, 8, 2));  // about 70 degrees above the turret's horizon
    EXPECT_FALSE(cannon->IsGuning());
    scene.RunFor(1.0f, 0.02f);
    EXPECT_TRUE(FlyingBalls().empty());
    EXPECT_EQ(calls.fired, 0);
    cannon->CannonOpenFire(At(0, 3, 6));  // about 25 degrees: fine
    EXPECT_TRUE(cannon->IsGuning());
}

TEST_F(CannonTest, ABallTouchingTheGroundGoesBackToItsPool) {
    cannon->CannonOpenFire(At(0, 1, 6));
    scene.RunFor(3.0f, 0.02f);
    EXPECT_EQ(calls.fired, 1);
    EXPECT_TRUE(FlyingBalls().empty());
    // One queued ball shows that it was returned exactly once and not destroyed.
    EXPECT_EQ(ObjectPoolManager::GetInstance()->GetPool("NormalBulletPool")->QueuedCount(), 1);
}

TEST_F(CannonTest, ABallDrawsItsOwnTrailWhichStartsAfreshWhenThePooledBallIsReused) {
    cannon->CannonOpenFire({0, 1, 6});
    scene.RunFor(0.4f, 0.02f);
    ASSERT_EQ(FlyingBalls().size(), 1u);
    GameObject* flying = FlyingBalls()[0];
    // The trail is on the ball, not a child: RecycleAll would pool a child as a ball.
    EXPECT_TRUE(flying->children().empty());
    auto* trail = flying->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_GE(trail->points().size(), 3u) << "the flight leaves a trail";
    scene.RunFor(3.0f, 0.02f);
    ASSERT_TRUE(FlyingBalls().empty());
    // The pointer is still valid here because a landed ball is deactivated and queued, not
    // destroyed.
    const glm::vec3 landed = flying->transform().position();
    EXPECT_TRUE(trail->points().empty()) << "a pooled ball keeps no trail";

    cannon->CannonOpenFire({3, 1, 8});
    // Stops at the first tick that shows a ball, waiting at most 50 ticks or 1 s, so the trail is
    // examined while the ball is still near the muzzle.
    for (int i = 0; i < 50 && FlyingBalls().empty(); ++i) scene.Tick(0.02f);
    ASSERT_EQ(FlyingBalls().size(), 1u);
    ASSERT_EQ(FlyingBalls()[0], flying) << "the pooled ball is reused";
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    ASSERT_FALSE(trail->points().empty());
    const glm::vec3 muzzle = cannon->OpenFirePoint->transform().position();
    // Needed for the loop below to mean anything: a leftover point from a landing place close to
    // the muzzle would pass the 1.5 limit.
    ASSERT_GT(glm::distance(landed, muzzle), 3.0f);
    for (const engine::TrailPoint& p : trail->points())
        EXPECT_LT(glm::distance(p.position, muzzle), 1.5f)
            << "the new flight's trail starts at the muzzle, not where the ball landed";
}

}  // namespace
