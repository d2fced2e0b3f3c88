#include "playfield/NormalCannon.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "playfield/ObjectPoolManager.h"
#include "playfield/PlayfieldFixture.h"
#include "playfield/TouchMgr.h"

using engine::GameObject;
using playfieldtest::PlayfieldFixture;

namespace {

class CannonTest : public PlayfieldFixture {
  protected:
    CannonTest() {
        cannonObject = scene.Instantiate("Cannon/NormalCannon");
        cannon = cannonObject->GetComponent<NormalCannon>();
        cannon->InitCannon(CannonType::NormalCannon);
        GameObject* cam = scene.CreateObject("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 3, -4});
        cam->transform().LookAt({0, 1, 8});
        cam->AddComponent<engine::Camera>();
        // The aim backdrop: taps anywhere above the ground hit it.
        Box("Backdrop", {0, 10, 30}, {80, 40, 1}, false, 1.0f, 9);
    }

    std::vector<GameObject*> FlyingBalls() const {
        std::vector<GameObject*> out;
        GameObject* holder =
            ObjectPoolManager::GetInstance()->GetPool("NormalBulletPool")->Parent();
        for (auto& c : holder->children())
            if (c->activeSelf()) out.push_back(c.get());
        return out;
    }

    GameObject* cannonObject = nullptr;
    NormalCannon* cannon = nullptr;
};

TEST_F(CannonTest, ATurnedTurretLaunchesOneBallThatComesDownNearTheAimPoint) {
    const glm::vec3 target(2, 1, 8);
    cannon->CannonOpenFire(target);
    EXPECT_TRUE(cannon->IsGuning());
    EXPECT_FLOAT_EQ(cannon->Hitpoint.y, 2.2f);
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
    cannon->CannonOpenFire({0, 8, 2});  // about 70 degrees above the turret's horizon
    EXPECT_FALSE(cannon->IsGuning());
    scene.RunFor(1.0f, 0.02f);
    EXPECT_TRUE(FlyingBalls().empty());
    EXPECT_EQ(calls.fired, 0);
    cannon->CannonOpenFire({0, 3, 6});  // about 25 degrees: fine
    EXPECT_TRUE(cannon->IsGuning());
}

TEST_F(CannonTest, ATapWhileTheTurretTurnsIsIgnored) {
    TouchMgr* touch = TouchMgr::GetInstance();
    touch->CheckIsToOpenFire({360, 640});
    ASSERT_TRUE(cannon->IsGuning());
    const glm::vec3 first = cannon->Hitpoint;
    touch->CheckIsToOpenFire({100, 900});
    EXPECT_EQ(cannon->Hitpoint, first);
    scene.RunFor(1.0f, 0.02f);
    EXPECT_EQ(calls.fired, 1);
}

TEST_F(CannonTest, OnlyATapWhoseRayHitsLayersEightOrNineIsRouted) {
    PlayfieldHooks::Get().UseCannonOpenFire = [this](const glm::vec3& p) {
        ++calls.routed;
        EXPECT_NEAR(p.z, 29.5f, 0.01f);
    };
    TouchMgr* touch = TouchMgr::GetInstance();
    touch->CheckIsToOpenFire({360, 100});  // ground only (layer 0)
    EXPECT_EQ(calls.routed, 0);
    touch->CheckIsToOpenFire({360, 900});
    EXPECT_EQ(calls.routed, 1);
    touch->SetCanTouch(false);
    touch->CheckIsToOpenFire({360, 900});
    EXPECT_EQ(calls.routed, 1);
}

TEST_F(CannonTest, FeverFiresEveryTenthOfASecondAlongTheLastAim) {
    TouchMgr::GetInstance();
    cannon->CannonOpenFire({0, 1, 8});
    scene.RunFor(0.4f, 0.02f);
    ASSERT_EQ(calls.fired, 1);
    fever = true;
    scene.RunFor(1.0f, 0.02f);
    EXPECT_EQ(calls.fired, 11);
    // In fever an aim only turns the turret; the shots keep their pace.
    cannon->CannonOpenFire({-2, 1, 8});
    scene.RunFor(0.5f, 0.02f);
    EXPECT_EQ(calls.fired, 16);
    EXPECT_FALSE(cannon->IsGuning());
    for (GameObject* b : FlyingBalls()) EXPECT_EQ(b->tag(), "Bullet");
}

TEST_F(CannonTest, ABallTouchingTheGroundGoesBackToItsPool) {
    cannon->CannonOpenFire({0, 1, 6});
    scene.RunFor(3.0f, 0.02f);
    EXPECT_EQ(calls.fired, 1);
    EXPECT_TRUE(FlyingBalls().empty());
    EXPECT_EQ(ObjectPoolManager::GetInstance()->GetPool("NormalBulletPool")->QueuedCount(), 1);
}

}  // namespace
