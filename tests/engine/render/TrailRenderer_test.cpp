#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class TrailTest : public ::testing::Test {
  protected:
    TrailTest() {
        object = scene.CreateObject("Ball");
        trail = object->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    /// Moves the object to `p` and runs one frame of 0.02 s.
    void StepTo(glm::vec3 p) {
        object->transform().setPosition(p);
        scene.Tick(0.02f);
    }

    Scene scene;
    GameObject* object = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, PointsAreRecordedEveryMinimumDistanceAndDieAfterTheirTime) {
    for (int i = 0; i <= 8; ++i) StepTo({0.0625f * static_cast<float>(i), 0, 0});  // 0.5 m
    // Steps of 0.0625 m are under the 0.1 m spacing, so every second one is a point.
    ASSERT_EQ(trail->points().size(), 5u);
    EXPECT_NEAR(trail->points().front().position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(trail->points().back().position.x, 0.5f, 1e-5f);
    // Standing still, the trail shrinks from its tail and is gone after its time.
    for (int i = 0; i < 20; ++i) StepTo({0.5f, 0, 0});
    EXPECT_EQ(trail->points().size(), 3u);
    EXPECT_NEAR(trail->points().back().position.x, 0.5f, 1e-5f);
    for (int i = 0; i < 20; ++i) StepTo({0.5f, 0, 0});
    // Only the point the still object stands on is left: nothing to draw.
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_LT(trail->clock() - trail->points().front().born, 0.5f);
}

TEST_F(TrailTest, ALongFastFlightKeepsAtMostTheCapNewestFirst) {
    trail->time = 100.0f;
    const int steps = TrailRenderer::kMaxPoints + 30;
    for (int i = 0; i < steps; ++i) StepTo({static_cast<float>(i), 0, 0});
    ASSERT_EQ(trail->points().size(), static_cast<std::size_t>(TrailRenderer::kMaxPoints));
    EXPECT_FLOAT_EQ(trail->points().back().position.x, static_cast<float>(steps - 1));
    EXPECT_FLOAT_EQ(trail->points().front().position.x,
                    static_cast<float>(steps - TrailRenderer::kMaxPoints));
}

TEST_F(TrailTest, DisablingAndEnablingTheObjectStartsAnEmptyTrailAtItsNewPlace) {
    for (int i = 0; i < 5; ++i) StepTo({0, 0, static_cast<float>(i)});
    ASSERT_FALSE(trail->points().empty());
    object->SetActive(false);  // back into a pool
    EXPECT_TRUE(trail->points().empty());
    object->SetActive(true);  // handed out again, then moved to its new start
    object->transform().setPosition({10, 0, 0});
    scene.Tick(0.02f);
    ASSERT_EQ(trail->points().size(), 1u);
    EXPECT_FLOAT_EQ(trail->points().front().position.x, 10.0f);
}

TEST_F(TrailTest, WidthNarrowsAndAlphaFadesFromTheObjectToTheTail) {
    trail->startWidth = 0.3f;
    trail->endWidth = 0.1f;
    trail->color = {1, 0.5f, 0, 0.8f};
    EXPECT_FLOAT_EQ(trail->WidthAt(0.0f), 0.3f);
    EXPECT_FLOAT_EQ(trail->WidthAt(0.25f), 0.2f);
    EXPECT_FLOAT_EQ(trail->WidthAt(5.0f), 0.1f);
    EXPECT_FLOAT_EQ(trail->ColorAt(0.0f).a, 0.8f);
    EXPECT_FLOAT_EQ(trail->ColorAt(0.25f).a, 0.4f);
    EXPECT_FLOAT_EQ(trail->ColorAt(0.5f).a, 0.0f);
    EXPECT_FLOAT_EQ(trail->ColorAt(0.25f).g, 0.5f);
}

}  // namespace
