/*
 * Checks who gets a tap: a button on the canvas, or a playfield probe that asks the event system
 * whether the pointer is over the UI. The fixture replaces the input source with a script, the
 * tests queue taps on it, and ticking the scene carries them through raycast, click and the
 * probe's update. The results are read from the click counters, the probe's two counts and the
 * event system's state. Positions are screen pixels and assume a 720 x 1280 screen unless a test
 * sets another size.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Stands for the playfield: counts presses that the UI did not take.
class PlayfieldProbe : public ComponentT<PlayfieldProbe> {
  public:
    static constexpr const char* kTypeName = "PlayfieldProbe";
    // Runs in the same frame as the press, so the event system must already know what lies under
    // the pointer by then. Each press raises exactly one of the two counts.
    void Update() override {
        if (!Input::GetMouseButtonDown(0)) return;
        if (EventSystem::current()->IsPointerOverGameObject())
            ++uiPresses;
        else
            ++shots;
    }
    int shots = 0;
    int uiPresses = 0;
};

// The members have to stay public: the lambdas in the parameter table further down reach them
// through a fixture reference.
class EventSystemTest : public ::testing::Test {
  public:
    EventSystemTest() {
        events = EventSystem::current();
        auto s = std::make_unique<ScriptedInput>();
        // The raw pointer has to be taken before the move, which leaves s empty; the input system
        // then owns the script and the tests only queue on it.
        script = s.get();
        InputSystem::Get()->setSource(std::move(s));
        probe = scene.CreateObject("Playfield")->AddComponent<PlayfieldProbe>();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
        button = AddButton("Button", {0, 0}, &clicks);
        label = scene.CreateObject("Label", button->gameObject());
        label->AddComponent<RectTransform>()->sizeDelta = {120, 40};
        label->AddComponent<Text>()->text = "OK";
    }
    // The screen size is global and outlives the fixture, so a test that changes it would
    // otherwise shift the pixel positions of the tests after it.
    ~EventSystemTest() override { Screen::SetSize(720, 1280); }

    // The listener keeps the counter's address, so the counter must live for as long as the button
    // can still be clicked.
    Button* AddButton(const char* name, glm::vec2 pos, int* counter) {
        GameObject* go = scene.CreateObject(name, canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = {200, 100};
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([counter] { ++*counter; });
        return b;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60.0f);
    }

    Scene scene;
    EventSystem* events = nullptr;
    ScriptedInput* script = nullptr;
    PlayfieldProbe* probe = nullptr;
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    GameObject* label = nullptr;
    int clicks = 0;
};

const glm::vec2 kCentre{360, 640};

TEST_F(EventSystemTest, ATapOnAButtonReachesItsHandlerAndNotThePlayfield) {
    // The label on top catches the ray; the click goes up to its button.
    EXPECT_EQ(events->Raycast(kCentre), label);
    script->Tap(kCentre);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->uiPresses, 1);
    EXPECT_EQ(probe->shots, 0);
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, AStillPointerIsNoLongerOverAButtonOnceTheButtonIsHidden) {
    script->Tap(kCentre);
    Frames(3);
    ASSERT_TRUE(events->IsPointerOverGameObject());
    // No input is queued from here on, so the answer can only change if the event system looks
    // again under a pointer that does not move.
    button->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(events->IsPointerOverGameObject());
    button->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ATapOnEmptyCanvasReachesThePlayfield) {
    script->Tap({20, 20});
    Frames(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe->shots, 1);
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ATouchTapClicksLikeTheMouse) {
    script->setKind(PointerKind::Touch);
    script->Tap(kCentre);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->shots, 0);
}

TEST_F(EventSystemTest, TheElementLaterInHierarchyOrderIsOnTopAndTakesTheClick) {
    int other = 0;
    Button* later = AddButton("Later", {50, 0}, &other);  // overlaps the first one
    // This point lies in both buttons: the first covers 260 to 460 across, the later one 310 to
    // 510. It is also on the first button's label, so the later sibling has to win over the
    // other's children too.
    script->Tap({400, 640});
    Frames(3);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 0);
    later->gameObject()->SetAsFirstSibling();  // now drawn below
    script->Tap({400, 640});
    Frames(2);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 1);
    // An invisible full-screen panel on top still takes every press.
    GameObject* mask = scene.CreateObject("Mask", canvas);
    mask->AddComponent<RectTransform>()->SetStretch();
    mask->AddComponent<Image>()->color = {1, 1, 1, 0};
    script->Tap({400, 640});
    script->Tap({20, 20});
    Frames(4);
    // Still one click each from the first two taps; the mask has no handler, so its two presses
    // count for the UI but click nothing.
    EXPECT_EQ(other + clicks, 2);
    EXPECT_EQ(probe->shots, 0);
    EXPECT_EQ(probe->uiPresses, 4);
}

TEST_F(EventSystemTest, APressReleasedOffTheButtonIsNoClick) {
    // The press lands on the button and the release on empty canvas, so press and release do not
    // share a target.
    script->Press(1, kCentre);
    script->Move(2, {20, 20});
    script->Release(3, {20, 20});
    Frames(4);
    EXPECT_EQ(clicks, 0);
}

struct BlockCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // A function and not a ready object, because the parameters are built before the fixture they
    // change exists.
    std::function<void(EventSystemTest&)> change;
    int clicks;
    int shots;
};

class BlockedTest : public EventSystemTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockedTest, SwitchesDecideWhetherTheButtonOrThePlayfieldGetsTheTap) {
    GetParam().change(*this);
    script->Tap(kCentre);
    Frames(3);
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_EQ(probe->shots, GetParam().shots);
}

// Each pair of numbers is clicks, then shots. 0, 0 means the UI swallowed the press without a
// click; 0, 1 means the ray went past the button and the playfield got it. Switching off
// interaction or the Button component gives the first, since the graphics still catch the ray.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockedTest,
    ::testing::Values(
        BlockCase{"NotInteractableStillCatchesTheRay",
                  [](EventSystemTest& fixture) { fixture.button->interactable = false; }, 0, 0},
        BlockCase{"GroupNotInteractable",
                  [](EventSystemTest& fixture) {
                      fixture.canvas->AddComponent<CanvasGroup>()->interactable = false;
                  },
                  0, 0},
        BlockCase{"GroupLetsRaysThrough",
                  [](EventSystemTest& fixture) {
                      // The group sits on the button but must cover its label as well, or the
                      // label would still catch the ray.
                      fixture.button->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts =
                          false;
                  },
                  0, 1},
        BlockCase{"NoRaycastTargets",
                  [](EventSystemTest& fixture) {
                      // Both graphics have to be off: the label alone would still catch a ray at
                      // the centre and pass the click up to the button.
                      fixture.button->gameObject()->GetComponent<Image>()->raycastTarget = false;
                      fixture.label->GetComponent<Text>()->raycastTarget = false;
                  },
                  0, 1},
        BlockCase{"InactiveButton",
                  [](EventSystemTest& fixture) { fixture.button->gameObject()->SetActive(false); },
                  0, 1},
        BlockCase{"ButtonComponentDisabled",
                  [](EventSystemTest& fixture) { fixture.button->setEnabled(false); }, 0, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(EventSystemTest, PressingAButtonSelectsItAndPressingElsewhereClearsTheSelection) {
    script->Tap(kCentre);
    Frames(2);
    EXPECT_EQ(events->currentSelectedGameObject(), button->gameObject());
    script->Tap({20, 20});
    Frames(2);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, ATapOnAnElementByPathHitsItsCentreAtAnyScreenSize) {
    Screen::SetSize(1080, 1600);
    // The scale is 1.25 here, so the button covers 415 to 665 across. The fixed centre (360, 640)
    // would miss it, and the tap has to work out (540, 800) from the element.
    script->TapElement("Canvas/Button");
    Frames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::mousePosition(), glm::vec3(540, 800, 0));
    // A tap on something that is not there is dropped without any press.
    script->TapElement("Canvas/Nothing");
    Frames(3);
    EXPECT_EQ(script->droppedTaps(), 1);
    // The one press is that of the first tap, and the script must not stay waiting for the missing
    // element.
    EXPECT_EQ(probe->shots + probe->uiPresses, 1);
    EXPECT_TRUE(script->idle());
}

}  // namespace
