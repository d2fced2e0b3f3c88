/*
 * Checks the camera's mapping between world and screen in both directions and how its view adapts
 * to the window's shape. The fixture sets one tagged camera five units up, tilted about the X
 * axis, and the tests project points with WorldToScreenPoint or cast rays back through them. The
 * screen size is shared static state, so it has to be put back after a test changes it.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        GameObject* go = scene.CreateObject("Main Camera");
        go->setTag("MainCamera");
        camera = go->AddComponent<Camera>();
        go->transform().setPosition({0, 5, -3});
        go->transform().setLocalEulerAngles({17.1f, 0, 0});
    }
    // Runs even when an assertion ends a test early, so a changed size does not leak into the next
    // one.
    ~CameraTest() override { Screen::SetSize(720, 1280); }
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, PlusXIsOnTheRightOfTheScreenAndUpIsUp) {
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0.8f, 9});
    const glm::vec3 right = camera->WorldToScreenPoint({2, 0.8f, 9});
    const glm::vec3 up = camera->WorldToScreenPoint({0, 2.8f, 9});
    // The point and the camera both have x = 0, so it lands at half of the 720 pixel width.
    EXPECT_NEAR(centre.x, 360.0f, 0.5f);
    EXPECT_GT(right.x, centre.x + 50.0f);
    EXPECT_GT(up.y, centre.y + 50.0f);
    EXPECT_GT(centre.z, 0.0f);  // in front
}

TEST_F(CameraTest, ARayThroughAPointsScreenPositionPassesThroughThePoint) {
    const glm::vec3 world{-1.5f, 1.2f, 11.0f};
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    const Ray ray = camera->ScreenPointToRay({s.x, s.y});
    const glm::vec3 toPoint = world - ray.origin;
    // The part of toPoint that lies along the ray; what remains after subtracting it is the
    // point's distance from the ray.
    const glm::vec3 along = ray.direction * glm::dot(toPoint, ray.direction);
    EXPECT_LT(glm::length(toPoint - along), 1e-3f);
}

TEST_F(CameraTest, ANarrowerWindowKeepsTheSidesInViewAndAWiderOneKeepsTheHeight) {
    const glm::vec3 side{2.8f, 0.8f, 9};  // near the right edge at the reference shape
    const glm::vec3 top{0, 9.0f, 20};
    const float sideAtReference = camera->WorldToScreenPoint(side).x / 720.0f;
    ASSERT_LT(sideAtReference, 1.0f);
    Screen::SetSize(720, 1600);  // taller phone
    EXPECT_NEAR(camera->WorldToScreenPoint(side).x / 720.0f, sideAtReference, 1e-3f);
    Screen::SetSize(1280, 1280);  // square desktop window
    const float topAtSquare = camera->WorldToScreenPoint(top).y / 1280.0f;
    Screen::SetSize(720, 1280);
    EXPECT_NEAR(camera->WorldToScreenPoint(top).y / 1280.0f, topAtSquare, 1e-3f);
}

}  // namespace
