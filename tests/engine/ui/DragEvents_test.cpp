/*
 * Checks when a press turns into a drag and which element gets it, with scripted finger moves over
 * a large recording area and a smaller button row inside it. Each test first queues its input by
 * frame number and then ticks the frames; the pointer events that result end up in the recorder's
 * log or in the click count. The tests compare the whole log, so the order of events counts as
 * much as their presence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ScriptedCanvas.h"

using namespace engine;

namespace {

// Writes down every pointer event it gets, with the drag's step.
class DragRecorder : public ComponentT<DragRecorder, PointerHandler> {
  public:
    static constexpr const char* kTypeName = "DragRecorder";
    // The search for a drag handler is separate from the one for the press: Row's button takes the
    // press, and the drag climbs on to this ancestor.
    bool handlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(const PointerEventData& e) override {
        log.push_back("begin");
        pressAtBegin = e.pressPosition;
    }
    void OnDrag(const PointerEventData& e) override {
        log.push_back("drag");
        deltas.push_back(e.delta);
    }
    void OnEndDrag(const PointerEventData&) override { log.push_back("end"); }

    std::vector<std::string> log;
    std::vector<glm::vec2> deltas;
    glm::vec2 pressAtBegin{0.0f};
};

class DragEventsTest : public ::testing::Test, public support::ScriptedCanvas {
  public:
    DragEventsTest() {
        GameObject* area = scene.CreateObject("Area", canvas);
        area->AddComponent<RectTransform>()->sizeDelta = {400, 400};
        area->AddComponent<Image>();
        recorder = area->AddComponent<DragRecorder>();
        GameObject* row = scene.CreateObject("Row", area);
        // Around the centre (360, 640) the row covers 260 to 460 across and 610 to 670 up, well
        // inside the area's 160 to 560 and 440 to 840.
        row->AddComponent<RectTransform>()->sizeDelta = {200, 60};
        row->AddComponent<Image>();
        button = row->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    DragRecorder* recorder = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

const glm::vec2 kCentre{360, 640};

TEST_F(DragEventsTest, AMoveBeyondTheThresholdDragsTheAreaAndNotTheButtonBelowTheFinger) {
    script->Press(1, kCentre);
    script->Move(2, kCentre + glm::vec2(0, 5));   // under the threshold
    script->Move(3, kCentre + glm::vec2(0, 40));  // the drag begins here
    script->Move(4, kCentre + glm::vec2(0, 40));  // no move, no drag event
    script->Move(5, kCentre + glm::vec2(0, 70));
    script->Release(6, kCentre + glm::vec2(0, 70));
    // Stops while the finger is still down, because the dragged object is cleared once the release
    // has been handled.
    Frames(3);
    EXPECT_EQ(events->draggedGameObject(), recorder->gameObject());
    Frames(4);
    // The button took the press; the drag went up to the area, which saw no press.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The first delta counts from the press, so it is 40 and not the 35 since the sample at 5; the
    // next is 70 - 40 = 30.
    EXPECT_EQ(recorder->deltas, (std::vector<glm::vec2>{{0, 40}, {0, 30}}));
    EXPECT_EQ(recorder->pressAtBegin, kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->draggedGameObject(), nullptr);
}

TEST_F(DragEventsTest, AShortWobbleIsStillAClickAndNoDrag) {
    script->Press(1, kCentre);
    script->Move(2, kCentre + glm::vec2(6, 0));
    script->Release(3, kCentre + glm::vec2(6, 0));
    Frames(4);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(DragEventsTest, ADragStartedOnTheAreaItselfKeepsItsPressAndClick) {
    const glm::vec2 edge{360, 800};  // inside the area, off the button
    script->Press(1, edge);
    script->Move(2, edge + glm::vec2(-50, 0));
    // The release moves the finger too, from -50 to -80, which gives the second drag event. It is
    // still over the area, so up and click come, and end follows them.
    script->Release(3, edge + glm::vec2(-80, 0));
    Frames(4);
    EXPECT_EQ(recorder->log,
              (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

}  // namespace
