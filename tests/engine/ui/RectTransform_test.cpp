/*
 * Checks how rectangles are computed from anchors, pivot, offset and size, from the screen size
 * through the canvas scale down to nested, scaled and rotated elements. No frame is ticked: the
 * tests set fields or the screen size and read the rectangles straight away, so each read has to
 * reflect the current values. Expected results are given in canvas units and multiplied by the
 * scale factor for screen pixels.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

using namespace engine;

namespace {

class RectTransformTest : public ::testing::Test {
  protected:
    RectTransformTest() {
        canvasObject = scene.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>();
    }
    // The screen size is shared by the whole process, so it goes back to the reference size for
    // the next test.
    ~RectTransformTest() override { Screen::SetSize(720, 1280); }

    // Sets all five layout inputs, so no case depends on a component's defaults.
    RectTransform* Element(GameObject* parent, glm::vec2 amin, glm::vec2 amax, glm::vec2 pivot,
                           glm::vec2 pos, glm::vec2 size) {
        GameObject* go = scene.CreateObject("e", parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = amin;
        rt->anchorMax = amax;
        rt->pivot = pivot;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }

    Scene scene;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

// The tolerance absorbs float rounding in sizes such as 1706.6667. A failure is reported at these
// lines, so callers in a loop need a trace to tell which case it was.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3);
    EXPECT_NEAR(r.min.y, min.y, 1e-3);
    EXPECT_NEAR(r.max.x, max.x, 1e-3);
    EXPECT_NEAR(r.max.y, max.y, 1e-3);
}

struct LayoutCase {
    const char* name;
    glm::vec2 amin, amax, pivot, pos, size;
    // Expected canvas rectangle for a canvas of size W x H (canvas units).
    std::function<Rect(glm::vec2)> expected;
};

struct ScreenCase {
    int w, h;
    float scale;
    glm::vec2 canvasSize;
};

// In every case the size is the span between the anchors plus the size delta, and the pivot sits
// at its share of that span plus the offset. For the stretched case on a 720 wide canvas that is
// 720 - 40 = 680, centred, so 20 to 700.
TEST_F(RectTransformTest, LayoutFollowsAnchorsPivotAndOffsetsAtEveryScreenSize) {
    const LayoutCase layouts[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         [](glm::vec2 c) {
             return Rect{c / 2.0f - glm::vec2(100, 50), c / 2.0f + glm::vec2(100, 50)};
         }},
        {"bottom-left corner with offset",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {100, 50},
         [](glm::vec2) {
             return Rect{{20, 30}, {120, 80}};
         }},
        {"stretched with a 20 unit margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         [](glm::vec2 c) {
             return Rect{{20, 20}, c - glm::vec2(20)};
         }},
        {"top bar 120 high",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 120},
         [](glm::vec2 c) {
             return Rect{{0, c.y - 120}, c};
         }},
        {"right edge, pivot right, moved left",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-10, 0},
         {50, 50},
         [](glm::vec2 c) {
             // The pivot is the right edge, 10 left of the canvas edge, and the width of 50
             // extends left from it: c.x - 60 to c.x - 10.
             return Rect{{c.x - 60, c.y / 2 - 25}, {c.x - 10, c.y / 2 + 25}};
         }},
    };
    // The scale is the smaller of width / 720 and height / 1280, so the canvas never gets smaller
    // than the reference. For 1080 x 1600 that is min(1.5, 1.25) = 1.25, and 1080 / 1.25 = 864
    // units across.
    const ScreenCase screens[] = {
        {720, 1280, 1.0f, {720, 1280}},
        {1080, 1920, 1.5f, {720, 1280}},
        {1080, 1600, 1.25f, {864, 1280}},       // wider than the reference: height decides
        {540, 1280, 0.75f, {720, 1706.6667f}},  // narrower: width decides
    };
    for (const ScreenCase& s : screens) {
        Screen::SetSize(s.w, s.h);
        EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-5);
        EXPECT_NEAR(canvas->size().y, s.canvasSize.y, 1e-3);
        for (const LayoutCase& c : layouts) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.w) + "x" +
                         std::to_string(s.h));
            // Elements of earlier rounds stay on the canvas; siblings have no influence on each
            // other's rectangles.
            RectTransform* rt = Element(canvasObject, c.amin, c.amax, c.pivot, c.pos, c.size);
            const Rect want = c.expected(canvas->size());
            ExpectRect(rt->canvasRect(), want.min, want.max);
            ExpectRect(rt->screenRect(), want.min * s.scale, want.max * s.scale);
        }
    }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInsideTheirParentsRectangle) {
    RectTransform* panel =
        Element(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    RectTransform* corner =
        Element(panel->gameObject(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    // The size delta is zero, so the size comes from the anchors alone: the full width and the
    // lower half of the panel.
    RectTransform* fill =
        Element(panel->gameObject(), {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(panel->canvasRect(), {160, 440}, {560, 840});
    ExpectRect(corner->canvasRect(), {460, 740}, {560, 840});
    ExpectRect(fill->canvasRect(), {160, 440}, {560, 640});
    // Moving the parent moves the children.
    panel->anchoredPosition = {0, -100};
    // Only the panel was changed, so the corner's rectangle must be derived from its parent on
    // reading and not kept from the call before.
    ExpectRect(corner->canvasRect(), {460, 640}, {560, 740});
}

TEST_F(RectTransformTest, ScaleAndRotationTurnAboutThePivotAndHitTestingFollowsThem) {
    RectTransform* e =
        Element(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    e->transform().setLocalScale({2, 2, 1});
    ExpectRect(e->canvasRect(), {160, 540}, {560, 740});
    // Hit only when scaled: unscaled, the element starts at 260.
    EXPECT_TRUE(e->ContainsScreenPoint({170, 640}));
    e->transform().setLocalScale({1, 1, 1});
    e->transform().setLocalEulerAngles({0, 0, 90});
    // After a quarter turn the 200 x 100 element is 100 wide and 200 high about the same centre;
    // the rectangle is the upright box around it.
    ExpectRect(e->canvasRect(), {310, 540}, {410, 740});
    EXPECT_TRUE(e->ContainsScreenPoint({360, 720}));
    EXPECT_FALSE(e->ContainsScreenPoint({440, 640}));  // inside the unrotated shape only
    // A zero scale cannot be inverted to bring the point into the element's own space, so even its
    // pivot must count as a miss.
    e->transform().setLocalScale({0, 0, 1});
    EXPECT_FALSE(e->ContainsScreenPoint({360, 640}));
}

TEST_F(RectTransformTest, MatchWidthOrHeightBlendsTheTwoScalesInLogSpace) {
    Screen::SetSize(1080, 1600);  // width scale 1.5, height scale 1.25
    canvas->screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // Halfway the result is the geometric mean, sqrt(1.875) = 1.3693. A plain average would give
    // 1.375, which the tolerance tells apart.
    const struct {
        float match, scale;
    } cases[] = {{0.0f, 1.5f}, {1.0f, 1.25f}, {0.5f, std::sqrt(1.5f * 1.25f)}};
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << c.match;
    }
    // Takes the larger of the two scales; the match value left over from the loop has no say.
    canvas->screenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-5);
}

}  // namespace
