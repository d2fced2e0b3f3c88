/*
 * Checks the simulation through what game code sees: poses written back to transforms, collision
 * and trigger callbacks, layer filtering, shape scaling and sleep. Most tests place bodies, run
 * whole 0.02 s steps and compare the resting height with one worked out from the shape's size.
 * Those with parents also check that world and local poses agree while physics drives the child.
 * The later ones depend on a sleeping body not being disturbed by its own pose being written back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::CollisionListener;
using physicstest::PhysicsTest;

namespace {

TEST_F(PhysicsTest, BallFallsAboutFiveMetresInOneSecondAndWritesItsPoseBack) {
    GameObject* ball = Ball("Ball", {0, 100, 0}, 0.5f);
    Simulate(1.0f);
    // The exact fall is 9.81 / 2 = 4.905 m. Fifty steps that update the velocity first give 9.81 *
    // 0.0004 * 1275, about 5.00 m, so the tolerance has to cover that difference.
    EXPECT_NEAR(ball->transform().position().y, 100.0f - 4.9f, 0.15f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(ball->transform().position().x, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, BodyWithoutGravityStaysWhereItIs) {
    GameObject* ball = Ball("Ball", {0, 10, 0}, 0.5f);
    ball->GetComponent<Rigidbody>()->setUseGravity(false);
    Simulate(1.0f);
    EXPECT_NEAR(ball->transform().position().y, 10.0f, 1e-5f);
}

TEST_F(PhysicsTest, ChildBodyUnderAScaledRotatedParentKeepsItsWorldPathAndSize) {
    GameObject* parent = scene.CreateObject("Holder");
    parent->transform().setPosition({5, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale(glm::vec3(2.0f));
    Ground();
    GameObject* ball = scene.CreateObject("Ball", parent);
    // Sets the world position, so under the parent at scale 2 the local height is 1.5.
    ball->transform().setPosition({5, 3, 0});
    ball->AddComponent<SphereCollider>()->setRadius(0.5f);  // 1 m radius at scale 2
    ball->AddComponent<Rigidbody>();
    Simulate(2.0f);
    const glm::vec3 p = ball->transform().position();
    EXPECT_NEAR(p.x, 5.0f, 0.01f);
    EXPECT_NEAR(p.y, 1.0f, 0.05f);  // resting on its scaled radius
    // The world height of 1.0 divided by the parent's scale of 2; a pose written back without that
    // conversion would show 1.0 here.
    EXPECT_NEAR(ball->transform().localPosition().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, RestingBoxFiresOneEnterOnEachObjectNotOneEveryStep) {
    GameObject* ground = Ground();
    // The bottom face starts at 0.3, so the box falls first and hits at about 2.4 m/s.
    GameObject* box = Box("Box", {0, 0.8f, 0}, {1, 1, 1}, 1.0f);
    auto* onGround = ground->AddComponent<CollisionListener>();
    auto* onBox = box->AddComponent<CollisionListener>();
    Simulate(2.0f);

    // The box touches the ground for most of the 100 steps, so a callback per step would give far
    // more than one hit.
    ASSERT_EQ(onBox->hits.size(), 1u);
    ASSERT_EQ(onGround->hits.size(), 1u);
    const auto& b = onBox->hits[0];
    EXPECT_EQ(b.other, "Ground");
    EXPECT_EQ(b.otherCollider, ground->GetComponent<BoxCollider>());
    EXPECT_EQ(b.otherBody, nullptr);  // the ground is static
    // The normal points from the other object towards the listener's own, so the two listeners see
    // opposite signs.
    EXPECT_GT(b.normal.y, 0.99f);     // from the ground up into the box
    EXPECT_NEAR(b.point.y, 0.0f, 0.05f);
    // Relative velocity is the other body's minus the listener's own: 0 - (-2.4) = +2.4.
    EXPECT_GT(b.relativeVelocity.y, 1.0f);  // the ground comes up at the falling box
    EXPECT_GE(b.contactCount, 1);
    const auto& g = onGround->hits[0];
    EXPECT_EQ(g.other, "Box");
    EXPECT_EQ(g.otherBody, box->GetComponent<Rigidbody>());
    EXPECT_LT(g.normal.y, -0.99f);
    EXPECT_EQ(g.frame, b.frame);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, PairThatSeparatesAndTouchesAgainFiresAgain) {
    Ground();
    GameObject* box = Box("Box", {0, 0.6f, 0}, {1, 1, 1}, 1.0f);
    auto* onBox = box->AddComponent<CollisionListener>();
    Simulate(1.0f);
    ASSERT_EQ(onBox->HitsWith("Ground"), 1);

    // Lifting it by code teleports the body; it falls back onto the ground.
    box->transform().setPosition({0, 3, 0});
    Simulate(0.1f);
    // A tenth of a second of free fall costs only about 0.05 m, so the box is still near 3 and the
    // move by code was kept.
    EXPECT_GT(box->transform().position().y, 2.5f);
    // Separating fires nothing by itself; the count goes up only when the box lands again.
    EXPECT_EQ(onBox->HitsWith("Ground"), 1);
    Simulate(2.0f);
    EXPECT_EQ(onBox->HitsWith("Ground"), 2);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, IgnoredLayerPairFallsThroughWhileOtherLayersCollide) {
    Physics::IgnoreLayerCollision(10, 11);
    // The order of the two layers doesn't matter, and ignoring a pair leaves each layer's
    // collisions with itself alone.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 10));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(10, 10));
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40}, 0.0f, 11);
    GameObject* ghost = Box("Ghost", {-2, 1, 0}, {1, 1, 1}, 1.0f, 10);
    // Shares the ground with the ghost but sits on a layer that isn't ignored, which shows the
    // ground itself still works.
    GameObject* solid = Box("Solid", {2, 1, 0}, {1, 1, 1}, 1.0f, 12);
    auto* onGhost = ghost->AddComponent<CollisionListener>();
    Simulate(1.5f);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_TRUE(onGhost->hits.empty());
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.03f);

    // Restoring the pair lets a new ghost land.
    Physics::IgnoreLayerCollision(10, 11, false);
    // A new body is needed because the ghost is already far below the ground. At x = 0 it lands
    // clear of the solid box, which covers 1.5 to 2.5.
    GameObject* second = Box("Second", {0, 1, 0}, {1, 1, 1}, 1.0f, 10);
    Simulate(1.5f);
    EXPECT_NEAR(second->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, TriggerReportsOverlapButStopsNothing) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 1, 4}, 0.0f);
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    auto* onZone = zone->AddComponent<CollisionListener>();
    GameObject* ball = Ball("Ball", {0, 2, 0}, 0.25f);
    auto* onBall = ball->AddComponent<CollisionListener>();
    Simulate(1.5f);
    EXPECT_LT(ball->transform().position().y, -1.0f);  // fell through
    // The ball overlaps the zone for about a dozen steps, from y = 0.75 down to -0.75, yet each
    // side is told just once.
    EXPECT_EQ(onZone->triggers, std::vector<std::string>{"Ball"});
    EXPECT_EQ(onBall->triggers, std::vector<std::string>{"Zone"});
    EXPECT_TRUE(onBall->hits.empty());
}

TEST_F(PhysicsTest, CapsuleStandsOnItsEndAndSphereScalesWithTheLargestAxis) {
    Ground();
    GameObject* capsule = scene.CreateObject("Capsule");
    capsule->transform().setPosition({-3, 3, 0});
    auto* cc = capsule->AddComponent<CapsuleCollider>();
    cc->setRadius(0.25f);
    cc->setHeight(2.0f);
    auto* rb = capsule->AddComponent<Rigidbody>();
    // Keeps the capsule from tipping over, so its resting height shows half its full height, 1.0,
    // round ends included.
    rb->setFreezeRotation(true);
    GameObject* ball = Ball("Ball", {3, 3, 0}, 0.5f);
    // The sphere stays round and takes the largest scale: 0.5 * 3 = 1.5, the height it rests at.
    ball->transform().setLocalScale({1, 3, 1});
    Simulate(2.0f);
    EXPECT_NEAR(capsule->transform().position().y, 1.0f, 0.03f);
    EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.05f);
}

}  // namespace

namespace {

TEST_F(PhysicsTest, BodyRestingUnderAScaledParentFallsAsleepSoItsPoseIsNotPushedBackEachStep) {
    Ground();
    GameObject* parent = scene.CreateObject("Holder");
    parent->transform().setPosition({1.3f, 0.7f, -2.1f});
    parent->transform().setEulerAngles({0, 33, 0});
    parent->transform().setLocalScale(glm::vec3(1.7f));
    GameObject* box = scene.CreateObject("Box", parent);
    box->transform().setPosition({1, 0.6f, 1});
    box->AddComponent<BoxCollider>()->setSize(glm::vec3(0.5f));
    auto* rb = box->AddComponent<Rigidbody>();
    Simulate(4.0f);
    // The side is 0.5 * 1.7 = 0.85 m, so the centre rests at 0.425.
    EXPECT_NEAR(box->transform().position().y, 0.425f, 0.03f);
    // Converting a pose to local space and back through this scale and rotation can change its
    // last digits. If that were taken for a move by code, the body would be woken again and again.
    EXPECT_TRUE(rb->IsSleeping());
}

}  // namespace

namespace {

TEST_F(PhysicsTest, SleepingBodyUnderAParentMovedByPhysicsStaysWhereItLies) {
    Ground();
    GameObject* cart = scene.CreateObject("Cart");  // a body without colliders
    auto* cartBody = cart->AddComponent<Rigidbody>();
    cartBody->setUseGravity(false);
    GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    // The cart is still at the origin, so the box's local and world positions start out the same.
    box->SetParent(cart);
    Simulate(3.0f);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    cartBody->setVelocity({5, 0, 0});
    Simulate(0.2f);
    // 5 m/s for 0.2 s is 1 m. The sleeping box keeps its world position, so its local x has to
    // become 0 - 1 = -1.
    EXPECT_NEAR(cart->transform().position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(box->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(box->transform().localPosition().x, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ASleepingBodyUnderAStillParentIsLeftAloneEveryStep) {
    Ground();
    GameObject* holder = scene.CreateObject("Holder");
    holder->transform().setPosition({0.5f, 0, 0});
    GameObject* box = scene.CreateObject("Box", holder);
    box->transform().setPosition({0, 0.5f, 0});
    box->AddComponent<BoxCollider>()->setSize(glm::vec3(1.0f));
    auto* rb = box->AddComponent<Rigidbody>();
    Simulate(3.0f);
    ASSERT_TRUE(rb->IsSleeping());
    // Taken once the body sleeps; the 50 steps that follow must add no change at all.
    const std::uint32_t changes = box->transform().changeCount();
    const glm::vec3 at = box->transform().position();
    Simulate(1.0f);
    EXPECT_EQ(box->transform().changeCount(), changes);  // not written back, not re-derived
    // Compared exactly, without a tolerance, since even a rounding-sized drift would mean the pose
    // had been written again.
    EXPECT_EQ(box->transform().position(), at);
    // Moving its parent by hand still carries it along and wakes it.
    holder->transform().setPosition({0.5f, 0, 2.0f});
    Simulate(0.04f);
    // A parent moved by code carries the sleeping body with it, unlike the cart above, which
    // physics moved.
    EXPECT_NEAR(box->transform().position().z, 2.0f, 1e-3f);
}

}  // namespace
