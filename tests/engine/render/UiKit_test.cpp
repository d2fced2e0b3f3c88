// The UI kit's drawing: rounded, outlined and shaded shapes, outlined and shadowed text, the
// fallback font, and the pressed state of a shaded button.
#include <gtest/gtest.h>

#include <algorithm>

#include "CountingBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/UiCollector.h"
#include "engine/render/UiShapes.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct PathCase {
    float radius;
    int segments;
    std::size_t points;
    float usedRadius;  // after clamping to half the shorter side
};

class RoundedRectPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(RoundedRectPathTest, PointsRunRoundTheEdgeAtTheCornerRadius) {
    const PathCase c = GetParam();
    const Rect r{{-100, -40}, {100, 40}};
    std::vector<glm::vec2> points, normals;
    RoundedRectPath(r, c.radius, c.segments, points, normals);
    ASSERT_EQ(points.size(), c.points);
    ASSERT_EQ(normals.size(), c.points);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 p = points[i];
        EXPECT_TRUE(r.Contains(p + glm::vec2(0.001f) * -glm::sign(p))) << i;
        // Each point lies on its corner's circle: a corner centre sits usedRadius inside both
        // edges, so the point is usedRadius from it, in the direction of its normal.
        const glm::vec2 centre(glm::sign(p.x) * (100 - c.usedRadius),
                               glm::sign(p.y) * (40 - c.usedRadius));
        if (c.usedRadius > 0) {
            EXPECT_NEAR(glm::length(p - centre), c.usedRadius, 1e-3f) << i;
            EXPECT_NEAR(glm::length(normals[i]), 1.0f, 1e-4f) << i;
        }
        EXPECT_GT(glm::dot(normals[i], p), 0.0f) << "normals point outwards, " << i;
    }
    // Counter-clockwise: the signed area is positive.
    float area = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    EXPECT_GT(area, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundedRectPathTest,
                         ::testing::Values(PathCase{0.0f, 6, 4, 0.0f},       // sharp corners
                                           PathCase{20.0f, 6, 28, 20.0f},    // 4 x (6 + 1)
                                           PathCase{20.0f, 0, 8, 20.0f},     // at least one step
                                           PathCase{90.0f, 3, 16, 40.0f}));  // a pill

class UiKitTest : public ::testing::Test {
  protected:
    UiKitTest() {
        Screen::SetSize(720, 1280);
        renderer =
            scene.AddSystem<Renderer>(scene, std::make_unique<rendertest::CountingBackend>(),
                                      Renderer::DefaultFontFile(TUMBLE_SOURCE_DIR "/assets"));
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    Image* Shape(glm::vec2 pos = {0, 0}, glm::vec2 size = {300, 120}) {
        GameObject* go = scene.CreateObject("Shape", canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        auto* img = go->AddComponent<Image>();
        img->cornerRadius = 30;
        img->outlineWidth = 5;
        img->outlineColor = {0, 0, 0.3f, 1};
        img->shadeOffset = 12;
        img->shadeColor = {0, 0.4f, 0, 1};
        img->gloss = 0.25f;
        img->color = {0, 1, 0, 1};
        return img;
    }
    Text* Label(GameObject* parent, const std::string& s) {
        GameObject* go = scene.CreateObject("Label", parent);
        go->AddComponent<RectTransform>()->sizeDelta = {300, 120};
        Text* t = go->AddComponent<Text>();
        t->text = s;
        t->fontSize = 48;
        return t;
    }
    void Frame() { scene.Tick(1.0f / 60.0f); }
    const DrawList& list() const { return renderer->lastFrame(); }
    /// Lowest y (pixels) of the vertices of one colour.
    float Bottom(glm::vec4 color) const {
        float y = 1e9f;
        for (const UiVertex& v : list().uiVertices)
            if (v.color == color) y = std::min(y, v.position.y);
        return y;
    }

    Scene scene;
    Renderer* renderer = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UiKitTest, PanelsButtonsAndOutlinedTextOfAWholeFormAreOneDraw) {
    for (int i = 0; i < 12; ++i) {
        Image* b = Shape({0, -500.0f + static_cast<float>(i) * 90.0f}, {260, 80});
        Text* t = Label(b->gameObject(), "Button " + std::to_string(i));
        t->outlineWidth = 3;
        t->shadowOffset = {0, -3};
    }
    Frame();
    EXPECT_EQ(list().uiBatches.size(), 1u);
    EXPECT_EQ(renderer->lastStats().drawCalls, 1);
}

TEST_F(UiKitTest, AShapeDrawsItsShadeBelowThenOutlineThenFillWithSoftEdges) {
    Image* img = Shape();
    Frame();
    const glm::vec4 shade = img->shadeColor, outline = img->outlineColor, fill = img->color;
    // The shape is 120 tall around the centre (y 580..700); its shade shows 12 below it.
    EXPECT_NEAR(Bottom(shade), 580.0f - 12.0f, 0.01f);
    EXPECT_NEAR(Bottom(outline), 580.0f, 0.01f);
    EXPECT_NEAR(Bottom(fill), 585.0f, 0.01f);  // inside the outline
    // Order: shade first, the fill after the outline, every vertex on the white texel.
    const auto& v = list().uiVertices;
    const auto first = [&](glm::vec4 c) {
        return std::find_if(v.begin(), v.end(), [&](const UiVertex& x) { return x.color == c; }) -
               v.begin();
    };
    EXPECT_LT(first(shade), first(outline));
    EXPECT_LT(first(outline), first(fill));
    // The soft edge: vertices of the fill's colour with no opacity, a pixel outside it.
    glm::vec4 clear = fill;
    clear.a = 0;
    EXPECT_NEAR(Bottom(clear), 584.0f, 0.01f);
}

TEST_F(UiKitTest, AHeldShadedButtonSinksOntoItsShadeWithItsLabel) {
    auto script = std::make_unique<ScriptedInput>();
    ScriptedInput* input = script.get();
    EventSystem::current();
    InputSystem::Get()->setSource(std::move(script));
    Image* img = Shape();
    img->gameObject()->AddComponent<Button>();
    Text* t = Label(img->gameObject(), "GO");
    t->color = {1, 1, 1, 1};
    input->Press(2, {360, 640});
    Frame();
    const float fillUp = Bottom(img->color);
    const float shadeUp = Bottom(img->shadeColor);
    const float labelUp = Bottom(t->color);
    Frame();  // held
    const float sink = img->shadeOffset * UiCollector::kPressedSink;
    const float tint = UiCollector::kPressedTint;
    const glm::vec4 heldFill(glm::vec3(img->color) * tint, 1);
    EXPECT_NEAR(Bottom(heldFill), fillUp - sink, 0.01f);
    EXPECT_NEAR(Bottom(img->shadeColor), shadeUp, 0.01f);  // the shade stays
    EXPECT_NEAR(Bottom(t->color), labelUp - sink, 0.01f);
}

TEST_F(UiKitTest, AFilledBarShapeDrawsOnlyItsFilledPart) {
    Image* img = Shape({0, 0}, {400, 40});
    img->shadeOffset = 0;
    img->outlineWidth = 0;
    img->gloss = 0;
    img->cornerRadius = 16;
    img->type = Image::Type::Filled;
    img->setFillAmount(0.25f);
    Frame();
    float right = -1e9f;
    for (const UiVertex& v : list().uiVertices)
        if (v.color == img->color) right = std::max(right, v.position.x);
    EXPECT_NEAR(right, 160.0f + 100.0f, 0.01f);  // the bar starts at x 160, a quarter is 100
    img->setFillAmount(0.0f);
    Frame();
    EXPECT_TRUE(list().uiVertices.empty());
}

TEST_F(UiKitTest, TextShadowAndOutlineDrawUnderTheLetters) {
    Text* t = Label(canvas, "Max");
    t->color = {1, 1, 1, 1};
    t->outlineWidth = 3;
    t->outlineColor = {0, 0, 0, 1};
    t->shadowOffset = {0, -4};
    t->shadowColor = {0, 0, 0, 0.5f};
    Frame();
    const auto& v = list().uiVertices;
    const std::size_t letters = 3 * 6;
    ASSERT_EQ(v.size(), letters * (1 + 3 + 8 + 1));  // shadow (and its outline), outline, fill
    EXPECT_EQ(v.front().color, t->shadowColor);
    EXPECT_EQ(v[letters * 4].color, t->outlineColor);
    EXPECT_EQ(v.back().color, t->color);
    EXPECT_NEAR(Bottom(t->shadowColor), Bottom(t->color) - 4.0f - 3.0f, 0.01f);
}

TEST(UiFonts, AGlyphTheDisplayFaceLacksComesFromTheFallbackFont) {
    GlyphAtlas atlas(512);
    ASSERT_TRUE(atlas.LoadFont(Renderer::DefaultFontFile(TUMBLE_SOURCE_DIR "/assets")));
    const char32_t star = U'\u2605';  // ★
    ASSERT_FALSE(atlas.HasGlyph(star));
    ASSERT_TRUE(
        atlas.LoadFallbackFont(Renderer::DefaultFallbackFontFile(TUMBLE_SOURCE_DIR "/assets")));
    EXPECT_TRUE(atlas.CanDraw(star));
    const Glyph* g = atlas.Get(star, 40);
    ASSERT_NE(g, nullptr);
    EXPECT_GT(g->size.x, 20.0f);
    EXPECT_GT(g->advance, 20.0f);
    // The main font's own letters still come from it, with its line metrics.
    EXPECT_TRUE(atlas.HasGlyph(U'A'));
    EXPECT_GT(atlas.ascent(40), 0.0f);
}

}  // namespace
