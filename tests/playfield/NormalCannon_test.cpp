#include "playfield/NormalCannon.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    EXPECT_FLOAT_EQ(cannon->Hitpoint.y, target.y + 1.2f);
    scene.Tick(0.02f);
    EXPECT_TRUE(FlyingBalls().empty()) << "still turning";
    scene.RunFor(0.2f, 0.02f);
    EXPECT_FALSE(cannon->IsGuning());
    ASSERT_EQ(FlyingBalls().size(), 1u);
    EXPECT_EQ(calls.fired, 1);
    EXPECT_EQ(engine::Haptics::Count(engine::HapticPattern::LightImpact), 1u);
    GameObject* ball = FlyingBalls()[0];
    float closest = 1e9f;
    for (int i = 0; i < 60; ++i) {
        scene.Tick(0.02f);
        closest = std::min(closest, glm::length(ball->transform().position() - target));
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
    EXPECT_EQ(ObjectPoolManager::GetInstance()->GetPool("NormalBulletPool")->QueuedCount(), 1);
}

}  // namespace
