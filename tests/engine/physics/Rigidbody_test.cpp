/*
 * Runs rigid bodies through whole physics steps and checks the velocities and positions that
 * result. The tests build balls and boxes with the fixture's helpers, advance time with Simulate
 * and read the outcome from the Rigidbody or the transform. A force is queued by AddForce and acts
 * in the following step, so a read straight after the call still sees the old velocity. The moving
 * table cases share Swing, which moves its table in the fixed step through a kinematic body or
 * through the transform. The last tests cover bodies built from JSON, cloned, or switched off and
 * on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/scene/Resources.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

TEST_F(PhysicsTest, EachForceModeChangesVelocityByItsRuleInOneStep) {
    struct Case {
        ForceMode mode;
        glm::vec3 input;
        float expectedVx;
    };
    const float mass = 2.0f;
    // With mass 2, a force of 100 and an acceleration of 50 give the same 50 * kStep, an impulse
    // of 3 gives 1.5, and a velocity change of 4 stays 4 because mass plays no part in it.
    const Case cases[] = {
        {ForceMode::Force, {100, 0, 0}, 100 * kStep / mass},  // one step of force
        {ForceMode::Acceleration, {50, 0, 0}, 50 * kStep},
        {ForceMode::Impulse, {3, 0, 0}, 3 / mass},
        {ForceMode::VelocityChange, {4, 0, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* ball = Ball("Ball", {0, 0, 0}, 0.5f, mass);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->setUseGravity(false);
        Simulate(kStep);
        rb->AddForce(c.input, c.mode);
        EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);  // applied in the next step
        Simulate(kStep);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        Simulate(5 * kStep);  // it acted for one step only
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        // Six steps count, the one that applied the input and the five after it, because the new
        // velocity already moves the ball in the step that sets it.
        EXPECT_NEAR(ball->transform().position().x, c.expectedVx * 6 * kStep, 1e-3f);
        // The next case puts its ball in the same spot, so this one is destroyed and a step run
        // before that.
        scene.Destroy(ball);
        Simulate(kStep);
    }
}

TEST_F(PhysicsTest, LaunchForceOfTheCannonGivesSpeedProportionalToDistance) {
    // The cannon zeroes the ball's velocity and applies dir × 680 for one step.
    GameObject* ball = Ball("Ball", {0, 1, 0}, 0.2f, 1.0f);
    auto* rb = ball->GetComponent<Rigidbody>();
    // There is no ground here, so the ball picks up a falling speed that setVelocity then has to
    // clear.
    Simulate(0.5f);
    rb->setVelocity(glm::vec3(0.0f));
    const glm::vec3 dir(0, 0.5f, 4);
    rb->AddForce(dir * 680.0f);
    Simulate(kStep);
    EXPECT_NEAR(rb->velocity().z, 4 * 680 * kStep, 1e-2f);
    // Gravity acts in the same step as the force: 340 * kStep upwards less 9.81 * kStep. The mass
    // of 1 drops out.
    EXPECT_NEAR(rb->velocity().y, 0.5f * 680 * kStep - 9.81f * kStep, 1e-2f);
}

// The parameter picks how the table moves: true gives it a kinematic Rigidbody, false leaves it
// without one and moves its transform.
class MovingTableTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// Swings its object along x in the fixed step, smoothly from rest: x = 1 - cos(1.5 t).
class Swing : public ComponentT<Swing> {
  public:
    static constexpr const char* kTypeName = "Swing";
    void FixedUpdate() override {
        t += scene().time().deltaTime;
        glm::vec3 p = transform().position();
        // The speed is 1.5 sin(1.5 t), zero at t = 0, so the table starts without a jerk that
        // could throw the load off. x stays within 0 and 2.
        p.x = 1.0f - std::cos(1.5f * t);
        if (body)
            body->MovePosition(p);
        else
            transform().setPosition(p);
    }
    // Not owned. Null selects the path that writes the transform directly.
    Rigidbody* body = nullptr;
    float t = 0.0f;
};

TEST_P(MovingTableTest, BoxStandsOnAMovingTableForFiveSecondsAndIsCarried) {
    const bool kinematicBody = GetParam();
    Ground();
    GameObject* table = Box("Table", {0, 1, 0}, {4, 0.4f, 4}, 0.0f);
    auto* swing = table->AddComponent<Swing>();
    if (kinematicBody) {
        auto* rb = table->AddComponent<Rigidbody>();
        rb->setIsKinematic(true);
        swing->body = rb;
    }
    // The table top is at 1 + 0.2 = 1.2 and the box is 0.25 from centre to base, so it rests at
    // 1.45 and starts 0.01 above that.
    GameObject* box = Box("Box", {0, 1.46f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    swing->setEnabled(false);
    Simulate(0.5f);  // let the box settle
    swing->setEnabled(true);
    float travelled = 0.0f;
    float lastX = 0.0f;
    for (int i = 0; i < 50; ++i) {
        Simulate(0.1f);
        const glm::vec3 t = table->transform().position();
        const glm::vec3 b = box->transform().position();
        // Absolute steps are summed because the table comes back: in 5 s it goes from 0 to 2, back
        // to 0 and on to about 0.65, roughly 4.6 m in all.
        travelled += std::abs(t.x - lastX);
        lastX = t.x;
        ASSERT_NEAR(b.x, t.x, 0.1f) << "at " << (i + 1) * 0.1 << " s";
        ASSERT_NEAR(b.y, 1.45f, 0.03f) << "at " << (i + 1) * 0.1 << " s";
    }
    EXPECT_GT(travelled, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(KinematicAndStatic, MovingTableTest, ::testing::Bool(),
                         [](const auto& testInfo) {
                             return testInfo.param ? "Kinematic" : "Static";
                         });

TEST_F(PhysicsTest, DynamicTableDrivenByVelocityCarriesItsLoad) {
    // The levels drive their tables by setting velocity each step.
    Ground();
    GameObject* table = Box("Table", {0, 1, 0}, {4, 0.4f, 4}, 50.0f);
    auto* rb = table->GetComponent<Rigidbody>();
    rb->setUseGravity(false);
    // With Y and rotation frozen the load can neither push the table down nor tip it, while X
    // stays free for the velocity set below.
    rb->setConstraints(kFreezePositionY | kFreezeRotation);
    GameObject* box = Box("Box", {0, 1.7f, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    Simulate(0.5f);
    for (int i = 0; i < 100; ++i) {
        // Set again before each step, since friction with the box would otherwise slow the table.
        rb->setVelocity({0.5f, 0, 0});
        Simulate(kStep);
    }
    EXPECT_NEAR(table->transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(box->transform().position().x, table->transform().position().x, 0.05f);
}

TEST_F(PhysicsTest, TemplateFieldsConfigureBodiesAndColliders) {
    const nlohmann::json doc = R"({
      "name": "Crate", "layer": 9,
      "components": [
        {"type": "BoxCollider", "size": [2, 1, 1], "center": [0, 0.5, 0]},
        {"type": "SphereCollider", "radius": 0.25, "isTrigger": true},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.5, "direction": 2},
        {"type": "Rigidbody", "mass": 3, "isKinematic": true, "useGravity": false,
         "drag": 0.5, "constraints": 16}
      ]})"_json;
    auto tmpl = scene.resources().BuildTemplate(doc, "Crate");
    GameObject* crate = scene.Instantiate(*tmpl);
    auto* box = crate->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), glm::vec3(2, 1, 1));
    EXPECT_EQ(box->center(), glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(crate->GetComponent<SphereCollider>()->isTrigger());
    EXPECT_EQ(crate->GetComponent<CapsuleCollider>()->direction(), 2);
    auto* rb = crate->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    EXPECT_EQ(rb->constraints(), kFreezeRotationX);
    // The Rigidbody is listed after the colliders, so a collider must find its body even when that
    // body is added later.
    EXPECT_EQ(box->attachedRigidbody(), rb);

    const nlohmann::json bad =
        R"({"name": "Bad", "components": [{"type": "Rigidbody", "mass": 0}]})"_json;
    // A mass of zero is refused while the template is built, before anything is instantiated.
    EXPECT_THROW(scene.resources().BuildTemplate(bad, "Bad"), TemplateError);
}

TEST_F(PhysicsTest, ClonedBodiesSimulateIndependently) {
    Ground();
    GameObject* original = Ball("Ball", {0, 3, 0}, 0.5f);
    Simulate(0.2f);
    GameObject* copy = scene.Instantiate(*original);
    // Three metres to the side keeps the two balls of radius 0.5 from touching as they fall.
    copy->transform().setPosition({3, 3, 0});
    Simulate(2.0f);
    EXPECT_NEAR(original->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(copy->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(copy->transform().position().x, 3.0f, 0.01f);
    // The ground and two balls: the clone has a Bullet body of its own.
    EXPECT_EQ(world->bodyCount(), 3u);
}

TEST_F(PhysicsTest, PooledBallReactivatedAtRestStartsFromItsNewPlace) {
    Ground();
    GameObject* ball = Ball("Ball", {0, 3, 0}, 0.5f);
    Simulate(0.5f);  // falling
    auto* bodyBefore = ball->GetComponent<Rigidbody>()->body();
    ball->SetActive(false);
    // Moved while inactive, so the body has to take over the new place when it is switched on
    // again.
    ball->transform().setPosition({0, 10, 0});
    ball->SetActive(true);
    auto* rb = ball->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    Simulate(kStep);
    EXPECT_EQ(rb->body(), bodyBefore);  // the pooled object keeps its Bullet body
    EXPECT_NEAR(ball->transform().position().y, 10.0f, 0.01f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * kStep, 1e-3f);
}

}  // namespace
