/*
 * Drives TouchMgr with taps, either handed straight to CheckIsToOpenFire or played through a
 * ScriptedInput, and checks which of them reach the cannon. Tests that set recorder.aim see the
 * routing itself; the others watch the cannon and its shot count. Scripted events are keyed by
 * frame number, so the scheduled frames must fit the number of Tick calls made so far. Fever
 * changes what an aim or a held button does, so the tests switch it on partway.
 */
#include "playfield/TouchMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "playfield/CannonFixture.h"

using engine::GameObject;
using TouchTest = playfieldtest::CannonFixture;

namespace {

TEST_F(TouchTest, ATapWhileTheTurretTurnsIsIgnored) {
    TouchMgr* touch = TouchMgr::GetInstance();
    touch->CheckIsToOpenFire({360, 640});
    ASSERT_TRUE(cannon->IsGuning());
    const glm::vec3 first = cannon->Hitpoint;
    // Sent while the turret still turns to the first aim. The unchanged Hitpoint and the single
    // shot after a full second show that this tap is dropped, not queued.
    touch->CheckIsToOpenFire({100, 900});
    EXPECT_EQ(cannon->Hitpoint, first);
    scene.RunFor(1.0f, 0.02f);
    EXPECT_EQ(calls.fired, 1);
}

TEST_F(TouchTest, OnlyATapWhoseRayHitsLayersEightOrNineIsRouted) {
    std::vector<glm::vec3> routed;
    recorder.aim = [&](const glm::vec3& p) { routed.push_back(p); };
    TouchMgr* touch = TouchMgr::GetInstance();
    // A wall on layer 0 between the camera and the aim backdrop does not catch the tap.
    Box("Wall", {0, 5, 20}, {80, 30, 1}, false, 1.0f, 0);
    touch->CheckIsToOpenFire({360, 1270});  // the top of the screen: the aim backdrop
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_NEAR(routed[0].z, 29.5f, 0.01f) << "the backdrop's face, through the wall";
    // Without the backdrop the top of the screen looks past the end of the ground.
    engine::GameObject* backdrop = scene.Find("AimBackdrop");
    ASSERT_NE(backdrop, nullptr);
    backdrop->SetActive(false);
    touch->CheckIsToOpenFire({360, 1270});
    EXPECT_EQ(routed.size(), 1u);
    // With the backdrop active again the ray has something to hit, so only SetCanTouch can be what
    // stops the next tap.
    backdrop->SetActive(true);
    touch->SetCanTouch(false);
    touch->CheckIsToOpenFire({360, 1270});
    EXPECT_EQ(routed.size(), 1u);
}

TEST_F(TouchTest, FeverFiresEveryTenthOfASecondAlongTheLastAim) {
    TouchMgr::GetInstance();
    cannon->CannonOpenFire({0, 1, 8});
    scene.RunFor(0.4f, 0.02f);
    ASSERT_EQ(calls.fired, 1);
    fever = true;
    scene.RunFor(1.0f, 0.02f);
    // Ten shots in 1 s at 0.1 s each, plus the one fired before fever.
    EXPECT_EQ(calls.fired, 11);
    // In fever an aim only turns the turret; the shots keep their pace.
    cannon->CannonOpenFire({-2, 1, 8});
    scene.RunFor(0.5f, 0.02f);
    // Half a second adds five; a shot from the aim itself would make it 17.
    EXPECT_EQ(calls.fired, 16);
    EXPECT_FALSE(cannon->IsGuning());
    for (GameObject* b : FlyingBalls()) EXPECT_EQ(b->tag(), "Bullet");
}

TEST_F(TouchTest, TheMouseFiresOnItsPressOutsideFeverAndAimsEveryHeldFrameInFever) {
    recorder.aim = [this](const glm::vec3&) { ++calls.routed; };
    TouchMgr::GetInstance();
    auto source = std::make_unique<engine::ScriptedInput>();
    // Ownership moves to the input system; the raw pointer is kept so that more events can be
    // scheduled later.
    engine::ScriptedInput* input = source.get();
    engine::InputSystem::Get()->setSource(std::move(source));
    input->Press(2, {360, 900});
    input->Release(5, {360, 900});
    for (int i = 0; i < 6; ++i) scene.Tick(0.02f);
    // The button is down in frames 2 to 4, yet only the press in frame 2 counts.
    EXPECT_EQ(calls.routed, 1);
    fever = true;
    input->Press(7, {360, 900});
    input->Release(11, {360, 900});
    for (int i = 0; i < 6; ++i) scene.Tick(0.02f);
    EXPECT_EQ(calls.routed, 1 + 4);  // frames 7 to 10 hold the button
}

TEST_F(TouchTest, AFingerFiresOnReleaseAndATapOnAPopUpDoesNot) {
    recorder.aim = [this](const glm::vec3&) { ++calls.routed; };
    TouchMgr::GetInstance();
    auto source = std::make_unique<engine::ScriptedInput>();
    source->setKind(engine::PointerKind::Touch);
    engine::ScriptedInput* input = source.get();
    engine::InputSystem::Get()->setSource(std::move(source));
    input->Press(2, {360, 900});
    input->Release(4, {360, 900});
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    EXPECT_EQ(calls.routed, 0) << "the press alone does not fire";
    scene.Tick(0.02f);
    scene.Tick(0.02f);
    EXPECT_EQ(calls.routed, 1);
    // A full-screen panel that catches rays, as a pop-up's mask does.
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* panel = scene.CreateObject("Mask", canvas);
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {2000, 3000};
    panel->AddComponent<engine::Image>();
    ASSERT_NE(engine::EventSystem::current(), nullptr);
    // Four frames have run by now, so the press falls in the second of the next four and the
    // release in the third.
    input->Press(6, {360, 900});
    input->Release(7, {360, 900});
    for (int i = 0; i < 4; ++i) scene.Tick(0.02f);
    EXPECT_EQ(calls.routed, 1);
}

}  // namespace
