#include "engine/ui/ScratchSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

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

// A 400 x 400 cover in the middle of a 720 x 1280 screen (one pixel per canvas unit), so it
// spans pixels 160 ... 560 across and 440 ... 840 up; a 100 x 100 mask (4 units a cell) and a
// brush of radius 20.
class ScratchSurfaceTest : public ::testing::Test, public support::ScriptedCanvas {
  public:
    ScratchSurfaceTest() {
        Screen::SetSize(720, 1280);
        GameObject* cover = scene.CreateObject("Cover", canvas);
        cover->AddComponent<RectTransform>()->sizeDelta = {400, 400};
        cover->AddComponent<Image>();
        surface = cover->AddComponent<ScratchSurface>();
        surface->SetMaskSize(100, 100);
        surface->brushRadius = 20.0f;
        surface->AddProgressListener([this](float f) { reports.push_back(f); });
    }

    ScratchSurface* surface = nullptr;
    std::vector<float> reports;
};

// Area of a brush stroke (a capsule) of radius r and length l that lies inside the cover.
float Capsule(float r, float l) {
    return 2.0f * r * l + glm::pi<float>() * r * r;
}

TEST_F(ScratchSurfaceTest, AKnownStrokeErasesTheExpectedFractionOfTheCover) {
    struct Case {
        const char* what;
        std::vector<glm::vec2> path;
        float expected;
    };
    const float cover = 400.0f * 400.0f;
    const std::vector<Case> cases = {
        {"a tap", {{360, 640}}, Capsule(20, 0) / cover},
        {"a straight line", {{200, 640}, {520, 640}}, Capsule(20, 320) / cover},
        {"a line in three moves",
         {{200, 500}, {300, 500}, {400, 500}, {520, 500}},
         Capsule(20, 320) / cover},
        {"a slanted line",
         {{220, 500}, {500, 720}},
         Capsule(20, std::hypot(280.0f, 220.0f)) / cover},
        {"half of the brush off the edge", {{160, 640}, {560, 640}}, (2.0f * 20 * 400) / cover},
        {"the whole cover with a wide brush", {{160, 440}, {560, 840}}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        surface->Reset();
        surface->brushRadius = c.expected == 1.0f ? 400.0f : 20.0f;
        reports.clear();
        Drag(c.path);
        EXPECT_NEAR(surface->erasedFraction(), c.expected, 0.005f);
        ASSERT_FALSE(reports.empty());
        EXPECT_FLOAT_EQ(reports.back(), surface->erasedFraction());
    }
}

TEST_F(ScratchSurfaceTest, ADragErasesAlongItsPathNotOnlyAtTheSamples) {
    // Two samples 320 pixels apart: every cell on the line between them is erased.
    Drag({{200, 640}, {520, 640}});
    const ScratchMask& mask = surface->mask();
    for (int x = 10; x < 90; ++x) EXPECT_TRUE(mask.erasedAt(x, 50)) << "cell " << x;
    // Beyond the brush nothing is.
    EXPECT_FALSE(mask.erasedAt(50, 60));
    EXPECT_FALSE(mask.erasedAt(50, 40));
    EXPECT_FALSE(mask.erasedAt(95, 50));
}

TEST_F(ScratchSurfaceTest, EachChangeIsReportedOnceAndTheFractionOnlyGrows) {
    Drag({{200, 500}, {300, 500}, {400, 500}, {400, 500}, {200, 500}});
    // Press, begin + first move, second move; standing still and going back erase nothing.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_LT(reports[0], reports[1]);
    EXPECT_LT(reports[1], reports[2]);
    Drag({{200, 500}, {400, 500}});  // all of it already erased
    EXPECT_EQ(reports.size(), 3u);
}

TEST_F(ScratchSurfaceTest, ResetMakesTheCoverWholeAndReportsZero) {
    Drag({{200, 640}, {520, 640}});
    ASSERT_GT(surface->erasedFraction(), 0.05f);
    surface->Reset();
    EXPECT_EQ(surface->erasedFraction(), 0.0f);
    EXPECT_EQ(reports.back(), 0.0f);
    EXPECT_FALSE(surface->mask().erasedAt(50, 50));
    const std::size_t count = reports.size();
    surface->Reset();  // a whole cover does not change
    EXPECT_EQ(reports.size(), count);
    Drag({{200, 640}, {520, 640}});  // and scratches again
    EXPECT_NEAR(surface->erasedFraction(), Capsule(20, 320) / 160000.0f, 0.005f);
}

TEST_F(ScratchSurfaceTest, WithScratchingOffTheFingerErasesNothing) {
    surface->setScratching(false);
    Drag({{200, 640}, {520, 640}});
    EXPECT_EQ(surface->erasedFraction(), 0.0f);
    EXPECT_TRUE(reports.empty());
    surface->setScratching(true);
    Drag({{200, 640}, {520, 640}});
    EXPECT_GT(surface->erasedFraction(), 0.0f);
}

TEST_F(ScratchSurfaceTest, TheMaskFollowsTheElementWhenItIsMovedAndScaled) {
    RectTransform* rt = surface->gameObject()->GetComponent<RectTransform>();
    rt->anchoredPosition = {100, 0};                                    // now 260 ... 660
    surface->gameObject()->transform().setLocalScale({0.5f, 0.5f, 1});  // 360 ... 560
    Drag({{460, 640}, {460, 640}});                                     // the middle of it
    EXPECT_TRUE(surface->mask().erasedAt(50, 50));
    // The brush is in the element's units, so it shrinks with it: a tap erases the same cells.
    EXPECT_NEAR(surface->erasedFraction(), Capsule(20, 0) / 160000.0f, 0.005f);
}

TEST(ScratchMaskTest, TheDirtyBoxCoversWhatChangedSinceItWasLastTaken) {
    ScratchMask mask(64, 32);
    mask.TakeDirty();  // the new mask counts as changed
    EXPECT_TRUE(mask.TakeDirty().empty());
    EXPECT_GT(mask.EraseSegment({10.5f, 10.5f}, {20.5f, 10.5f}, {2, 2}), 0);
    const ScratchMask::Dirty d = mask.TakeDirty();
    // Cells whose centre is within the brush: 8.5 ... 22.5 across, 8.5 ... 12.5 up.
    EXPECT_EQ(d.x0, 8);
    EXPECT_EQ(d.x1, 23);
    EXPECT_EQ(d.y0, 8);
    EXPECT_EQ(d.y1, 13);
    EXPECT_EQ(mask.EraseSegment({10.5f, 10.5f}, {20.5f, 10.5f}, {2, 2}), 0);
    EXPECT_TRUE(mask.TakeDirty().empty());
    mask.Reset();
    const ScratchMask::Dirty all = mask.TakeDirty();
    EXPECT_EQ(all.x1 - all.x0, 64);
    EXPECT_EQ(all.y1 - all.y0, 32);
}

}  // namespace
