/*
 * Checks that dragging a view moves the larger content behind it, within limits, and that
 * normalized positions and content offsets convert into each other. The fixture builds the view
 * and its content, the tests drag by screen pixels or set a normalized position, and the outcome
 * is read from the content's anchored position in canvas units.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ScriptedCanvas.h"

using namespace engine;

namespace {

// A 200 x 100 view in the middle of the canvas over a 600 x 400 content whose top-left
// corner starts at the view's top-left corner.
class ScrollRectTest : public ::testing::Test, public support::ScriptedCanvas {
  public:
    ScrollRectTest() {
        GameObject* view = scene.CreateObject("View", canvas);
        view->AddComponent<RectTransform>()->sizeDelta = {200, 100};
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = scene.CreateObject("Content", view);
        content = c->AddComponent<RectTransform>();
        // With anchors and pivot all at the top left, an offset of zero lines up the two corners.
        // Scrolling right makes x negative, scrolling down makes y positive.
        content->anchorMin = content->anchorMax = content->pivot = {0, 1};
        content->sizeDelta = {600, 400};
    }
    ~ScrollRectTest() override { Screen::SetSize(720, 1280); }
    // This name hides the base class's path version, so the call has to be qualified.
    void Drag(glm::vec2 from, glm::vec2 by) { ScriptedCanvas::Drag({from, from + by}); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionsMeasureHowFarTheContentIsScrolled) {
    // The fixture never assigns the content, and creates it after the ScrollRect, so the component
    // has to find it by itself.
    EXPECT_EQ(scroll->content(), content);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top edges together
    // The hidden width is 600 - 200 = 400, so 0.25 gives -100. Vertically 400 - 100 = 300 is
    // hidden, and as 1 is the top, 0 gives the full 300.
    scroll->setHorizontalNormalizedPosition(0.25f);
    EXPECT_EQ(content->anchoredPosition, glm::vec2(-100, 0));
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_EQ(content->anchoredPosition, glm::vec2(-100, 300));
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.25f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, TheContentFollowsTheFingerOnTheEnabledAxesAndStaysOverTheView) {
    scroll->vertical = false;
    Drag({360, 640}, {-150, 30});
    EXPECT_EQ(content->anchoredPosition, glm::vec2(-150, 0));
    EXPECT_FALSE(scroll->dragging());
    // From -150 this would reach -650 and stops at -400. The finger leaves the view on the way,
    // and the drag goes on regardless.
    Drag({360, 640}, {-500, 0});  // past the right end
    EXPECT_EQ(content->anchoredPosition, glm::vec2(-400, 0));
    scroll->vertical = true;
    Drag({360, 640}, {0, -50});  // pulling the top edge down into the view
    EXPECT_EQ(content->anchoredPosition, glm::vec2(-400, 0));
    Drag({360, 640}, {0, 120});
    EXPECT_EQ(content->anchoredPosition, glm::vec2(-400, 120));
}

TEST_F(ScrollRectTest, OnABiggerScreenTheContentMovesInCanvasUnits) {
    Screen::SetSize(1440, 2560);  // two pixels a canvas unit
    // Starts at the new centre; 200 pixels at scale 2 are 100 units.
    Drag({720, 1280}, {-200, 0});
    EXPECT_EQ(content->anchoredPosition, glm::vec2(-100, 0));
}

TEST_F(ScrollRectTest, AClonedAreaScrollsItsOwnContent) {
    ASSERT_EQ(scroll->content(), content);  // found and kept before the copy
    GameObject* copy = scene.Instantiate(*scroll->gameObject(), scroll->gameObject()->parent());
    auto* copyScroll = copy->GetComponent<ScrollRect>();
    ASSERT_NE(copyScroll->content(), nullptr);
    // A copied pointer would make the clone scroll the original's content, so it has to look up
    // its own child.
    EXPECT_NE(copyScroll->content(), content);
    EXPECT_EQ(copyScroll->content()->gameObject()->parent(), copy);
}

}  // namespace
