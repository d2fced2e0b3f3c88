/*
 * Checks ray casts and sphere overlaps against a small scene, including changes made since the
 * last physics step. The ray tests share a row of boxes along +z, so the name and distance of a
 * hit show which collider was found. The two queries treat triggers differently: a ray passes
 * through them, while an overlap reports them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

constexpr int kAimMask = (1 << 8) | (1 << 9);  // 768, what the aim casts against

class RaycastTest : public PhysicsTest {
  protected:
    // Each box is 1 m deep, so its front face is half a metre before its centre: 4.5, 9.5 and 14.5
    // for the solid ones. The trigger's face at 6.5 comes before Mid8, so a ray that didn't skip
    // triggers would stop there.
    void SetUp() override {
        Box("Near0", {0, 0, 5}, {1, 1, 1}, 0.0f, 0);
        Box("Mid8", {0, 0, 10}, {1, 1, 1}, 0.0f, 8);
        Box("Far9", {0, 0, 15}, {1, 1, 1}, 1.0f, 9);
        // Far9 is the only dynamic body here; without this it would drop off the ray's line in
        // tests that step the world.
        Box("Far9").GetComponent<Rigidbody>()->setUseGravity(false);
        GameObject* trigger = Box("Trigger8", {0, 0, 7}, {1, 1, 1}, 0.0f, 8);
        trigger->GetComponent<BoxCollider>()->setIsTrigger(true);
    }
    // Looks up a box by name. It dereferences the result, so the object must exist. This overload
    // would hide the fixture's Box that creates one, which is why that is brought back in below.
    GameObject& Box(const std::string& name) { return *scene.Find(name); }
    using PhysicsTest::Box;
    Ray forward{{0, 0, 0}, {0, 0, 1}};
};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMaskedLayersAndSkipsTriggers) {
    struct Case {
        int mask;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    // A limit of 9 ends just short of Mid8's face at 9.5, and layer 3 holds nothing, so both give
    // no hit.
    const Case cases[] = {
        {kAimMask, 10000.0f, "Mid8", 9.5f}, {1 << 9, 10000.0f, "Far9", 14.5f},
        {1 << 0, 10000.0f, "Near0", 4.5f},  {kAllLayers, 10000.0f, "Near0", 4.5f},
        {kAimMask, 9.0f, nullptr, 0.0f},    {1 << 3, 10000.0f, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " max " << c.maxDistance);
        RaycastHit hit;
        const bool found = Physics::Raycast(forward, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->name(), c.expected);
        EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<BoxCollider>());
        EXPECT_EQ(hit.rigidbody, hit.gameObject->GetComponent<Rigidbody>());
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along +z, so the hit's z equals its distance, and
        // the normal faces back along the ray.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    }
}

TEST_F(RaycastTest, SeesObjectsMovedOrAddedSinceTheLastStep) {
    // No step runs between these changes and the cast, so the query itself has to pick them up.
    // Added8's face at 11.5 then comes before Far9's at 14.5.
    Box("Mid8").transform().setPosition({3, 0, 10});  // out of the ray's way
    Box("Added8", {0, 0, 12}, {1, 1, 1}, 0.0f, 8);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit, 10000.0f, kAimMask));
    EXPECT_EQ(hit.gameObject->name(), "Added8");
}

TEST_F(RaycastTest, ResizedColliderIsHitAtItsNewSurface) {
    Box("Mid8").GetComponent<BoxCollider>()->setSize({1, 1, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(forward, hit, 10000.0f, kAimMask));
    // 3 m deep around z = 10 puts the face at 10 - 1.5 = 8.5; at scale 2 it moves to 10 - 3 = 7.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    Box("Mid8").transform().setLocalScale({1, 1, 2});  // 6 m deep now
    ASSERT_TRUE(Physics::Raycast(forward, hit, 10000.0f, kAimMask));
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
}

TEST_F(RaycastTest, RemovedBodiesAreNoLongerHit) {
    RaycastHit hit;
    GameObject& mid = Box("Mid8");
    // Taken with everything active, as the baseline for the counts below.
    const std::size_t bodies = world->bodyCount();

    mid.SetActive(false);
    ASSERT_TRUE(Physics::Raycast(forward, hit, 10000.0f, kAimMask));
    EXPECT_EQ(hit.gameObject->name(), "Far9");
    EXPECT_EQ(world->bodyCount(), bodies - 1);
    mid.SetActive(true);
    ASSERT_TRUE(Physics::Raycast(forward, hit, 10000.0f, kAimMask));
    EXPECT_EQ(hit.gameObject->name(), "Mid8");

    mid.GetComponent<BoxCollider>()->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast(forward, hit, 10000.0f, kAimMask));
    EXPECT_EQ(hit.gameObject->name(), "Far9");
    // Mid8 is whole again here, so the final count is two below the baseline for the two destroyed
    // objects.
    mid.GetComponent<BoxCollider>()->setEnabled(true);

    scene.Destroy(&mid);
    scene.Destroy(&Box("Far9"));
    Simulate(0.1f);
    // Trigger8 is still on a masked layer, but rays skip triggers, so nothing is left to hit.
    EXPECT_FALSE(Physics::Raycast(forward, hit, 10000.0f, kAimMask));
    EXPECT_EQ(world->bodyCount(), bodies - 2);
}

TEST_F(PhysicsTest, DestroyingOneOfATouchingPairMidStepLeavesTheOtherSimulating) {
    Ground();
    GameObject* a = Box("A", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
    GameObject* b = Box("B", {0, 1.5f, 0}, {1, 1, 1}, 1.0f);
    b->AddComponent<physicstest::CollisionListener>();
    Simulate(1.0f);
    scene.Destroy(a);
    // B leaves and re-enters the world before another step runs, so both ends of the A-B contact
    // are taken away at once.
    b->SetActive(false);
    b->SetActive(true);
    Simulate(1.0f);
    // B started at 1.5 on top of A; with A gone it has to drop 1 m and rest at half its height.
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f);  // fell onto the ground
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersOnTheMask) {
    Box("Inside", {0, 0, 0}, {1, 1, 1}, 0.0f, 8);
    Box("Edge", {1.4f, 0, 0}, {1, 1, 1}, 0.0f, 8);  // face at 0.9, inside radius 1
    Box("Outside", {3, 0, 0}, {1, 1, 1}, 0.0f, 8);
    // Near enough to touch, so only the mask can leave it out.
    Box("OtherLayer", {0, 0.9f, 0}, {1, 1, 1}, 0.0f, 4);
    GameObject* trigger = Box("Trigger", {0, -0.9f, 0}, {1, 1, 1}, 0.0f, 8);
    trigger->GetComponent<BoxCollider>()->setIsTrigger(true);
    GameObject* two = scene.CreateObject("TwoShapes");
    two->setLayer(8);
    two->transform().setPosition({0, 0, 3});
    auto* nearPart = two->AddComponent<BoxCollider>();
    nearPart->setCenter({0, 0, -2.2f});  // reaches z 0.3 .. 1.3
    auto* farPart = two->AddComponent<SphereCollider>();
    // Puts this shape at z = 5, well outside the sphere, while its sibling on the same object
    // touches it.
    farPart->setCenter({0, 0, 2});

    // Sorted, so the comparisons don't depend on the order in which the query returns colliders.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name());
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto all = Physics::OverlapSphere({0, 0, 0}, 1.0f);
    EXPECT_EQ(names(all),
              (std::vector<std::string>{"Edge", "Inside", "OtherLayer", "Trigger", "TwoShapes"}));
    EXPECT_NE(std::find(all.begin(), all.end(), nearPart), all.end());
    // The result is made of colliders, not objects: a touching shape doesn't bring in the others
    // on its object.
    EXPECT_EQ(std::find(all.begin(), all.end(), farPart), all.end());
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, 1 << 4)),
              std::vector<std::string>{"OtherLayer"});
    EXPECT_TRUE(Physics::OverlapSphere({0, 50, 0}, 1.0f).empty());
}

}  // namespace
