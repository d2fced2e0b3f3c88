/*
 * Checks what the renderer hands to its backend, from scene objects to draw list and draw counts.
 * The fixture installs a Renderer with a counting backend and a main camera. Tests create shapes,
 * particles, trails or UI objects, run Frame, and then read lastStats for the counts or lastFrame
 * for instances and vertices. Screen size is shared static state, which the fixture sets at the
 * start of each test. UI quads and particles take six vertices each, so the tests step through the
 * vertex lists in sixes.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "CountingBackend.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/UiCollector.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class RendererTest : public ::testing::Test {
  protected:
    RendererTest() {
        Screen::SetSize(720, 1280);
        auto b = std::make_unique<rendertest::CountingBackend>();
        // Taken before the move below, which gives ownership to the renderer. The pointer is valid
        // as long as the renderer keeps its backend.
        backend = b.get();
        renderer = scene.AddSystem<Renderer>(
            scene, std::move(b), Renderer::DefaultFontFile(TUMBLE_SOURCE_DIR "/assets"));
        camera = scene.CreateObject("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<Camera>();
        // The camera is not rotated and looks along +Z, so things at z = 0 are ten units in front
        // of it.
        camera->transform().setPosition({0, 0, -10});
    }

    // Adds an opaque red shape by default. An alpha below 1 puts it among the transparent ones,
    // and the returned renderer lets a test change the rest before the first frame.
    MeshRenderer* Shape(MeshShape shape, glm::vec3 pos, glm::vec4 color = {1, 0, 0, 1}) {
        GameObject* go = scene.CreateObject("Shape");
        go->transform().setPosition(pos);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->shape = shape;
        mr->color = color;
        return mr;
    }

    // The underscore keeps the name apart from the Canvas component used inside, which a member
    // called Canvas would hide.
    GameObject* Canvas_() {
        GameObject* c = scene.CreateObject("Canvas");
        c->AddComponent<Canvas>();
        c->AddComponent<RectTransform>();
        return c;
    }

    // Adds a plain coloured image under the given parent. Call order matters, as later siblings
    // are drawn over earlier ones.
    Image* Picture(GameObject* parent, glm::vec4 color, glm::vec2 pos = {0, 0},
                   glm::vec2 size = {100, 100}) {
        GameObject* go = scene.CreateObject("Image", parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        auto* img = go->AddComponent<Image>();
        img->color = color;
        return img;
    }

    void Frame() { scene.Tick(1.0f / 60.0f); }
    const DrawList& list() const { return renderer->lastFrame(); }
    int meshBatches() const {
        int n = 0;
        // Batches without instances are skipped, as the backend does, so one left empty in the
        // list does not count as a draw.
        for (const MeshBatch& b : list().meshBatches) n += b.instances.empty() ? 0 : 1;
        return n;
    }

    Scene scene;
    rendertest::CountingBackend* backend = nullptr;
    Renderer* renderer = nullptr;
    GameObject* camera = nullptr;
};

TEST_F(RendererTest, AHundredBoxesOfOneShapeAreOneDrawWhateverTheirColoursAndSizes) {
    for (int i = 0; i < 100; ++i) {
        const float f = static_cast<float>(i);
        // Colour and size differ from box to box but travel with the instance, so they do not
        // split the batch.
        MeshRenderer* mr = Shape(MeshShape::Box, {f * 0.1f, 0, 0}, {f / 100.0f, 0.5f, 0.2f, 1});
        mr->size = glm::vec3(0.5f + f * 0.01f);
    }
    Frame();
    EXPECT_EQ(renderer->lastStats().drawCalls, 1);
    EXPECT_EQ(renderer->lastStats().meshInstances, 100);
}

TEST_F(RendererTest, ShapesTexturesTransparencyAndLightModeEachMakeTheirOwnBatch) {
    for (int i = 0; i < 30; ++i) Shape(MeshShape::Box, {0, 0, 0});
    for (int i = 0; i < 30; ++i) Shape(MeshShape::Sphere, {0, 0, 0});
    for (int i = 0; i < 10; ++i) Shape(MeshShape::Box, {0, 0, 0})->texture = "CoinSkin/jinbi_5";
    for (int i = 0; i < 5; ++i) Shape(MeshShape::Box, {0, 0, 0}, {1, 1, 1, 0.5f});
    Shape(MeshShape::Box, {0, 0, 0})->unlit = true;
    Frame();
    // Plain boxes, spheres, textured boxes, half transparent boxes and the unlit box make five
    // batches, with 30 + 30 + 10 + 5 + 1 = 76 instances.
    EXPECT_EQ(meshBatches(), 5);
    EXPECT_EQ(renderer->lastStats().meshInstances, 76);
    // The next frame reuses the batches rather than adding to them.
    Frame();
    EXPECT_EQ(meshBatches(), 5);
    EXPECT_EQ(renderer->lastStats().meshInstances, 76);
}

TEST_F(RendererTest, InactiveDisabledAndInvisibleRenderersAreNotDrawn) {
    Shape(MeshShape::Box, {0, 0, 0});
    Shape(MeshShape::Box, {0, 0, 0})->gameObject()->SetActive(false);
    Shape(MeshShape::Box, {0, 0, 0})->setEnabled(false);
    // Active and enabled, but with an alpha of 0 there is nothing to see.
    Shape(MeshShape::Box, {0, 0, 0}, {1, 1, 1, 0});
    GameObject* parent = scene.CreateObject("Hidden");
    // The shape itself stays active; it is its parent, switched off below, that hides it.
    Shape(MeshShape::Box, {0, 0, 0})->gameObject()->SetParent(parent);
    parent->SetActive(false);
    Frame();
    EXPECT_EQ(renderer->lastStats().meshInstances, 1);
}

TEST_F(RendererTest, WithoutAMainCameraNoThreeDIsDrawnAndTheDefaultBackgroundClears) {
    Shape(MeshShape::Box, {0, 0, 0});
    // The main camera is found by its tag, so removing the tag is enough to leave the scene
    // without one.
    camera->setTag("Untagged");
    Frame();
    EXPECT_FALSE(list().hasCamera);
    EXPECT_EQ(renderer->lastStats().meshInstances, 0);
    EXPECT_EQ(list().clearColor, Camera{}.backgroundColor);
}

TEST_F(RendererTest, TheCameraBackgroundAndTheScreenSizeReachTheDrawList) {
    camera->GetComponent<Camera>()->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    Screen::SetSize(1080, 1920);
    Frame();
    // Put back before the checks. The draw list keeps the size it was built with, so the checks
    // still see 1080 by 1920.
    Screen::SetSize(720, 1280);
    EXPECT_EQ(list().clearColor, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(list().width, 1080);
    EXPECT_EQ(list().height, 1920);
}

TEST_F(RendererTest, AnInstanceMatrixCarriesTheTransformTheOffsetAndTheSize) {
    MeshRenderer* mr = Shape(MeshShape::Box, {1, 2, 3});
    mr->size = {2, 1, 1};
    mr->offset = {0, 0.5f, 0};
    mr->transform().setLocalScale({1, 2, 1});
    Frame();
    ASSERT_EQ(meshBatches(), 1);
    const glm::mat4& m = list().meshBatches.front().instances.front().model;
    // The unit box's +X face centre lands half the size out, after the scale.
    const glm::vec3 p = glm::vec3(m * glm::vec4(0.5f, 0.5f, 0, 1));
    // x is 0.5 * size 2 * scale 1 + position 1 = 2. y is (0.5 * size 1 + offset 0.5) * scale 2 +
    // position 2 = 4, so the transform's scale applies to the offset as well.
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f + 2.0f * (0.5f + 0.5f), 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
}

TEST_F(RendererTest, LivingParticlesBecomeOneDrawOfCameraFacingQuads) {
    for (int i = 0; i < 3; ++i) {
        GameObject* go = scene.CreateObject("Burst");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->burstCount = 10;
        ps->Play();
    }
    Frame();
    EXPECT_EQ(renderer->lastStats().particles, 30);
    // Three systems of 10 particles each share a single draw.
    EXPECT_EQ(renderer->lastStats().drawCalls, 1);
    // Each quad lies in the camera's view plane (its normal is the view direction).
    const auto& v = list().particles;
    // Two edges of the first quad give its normal. The camera looks along Z, so the normal must
    // too, and the absolute value below accepts either winding.
    const glm::vec3 n = glm::cross(v[1].position - v[0].position, v[2].position - v[0].position);
    EXPECT_NEAR(std::abs(glm::normalize(n).z), 1.0f, 1e-4f);
}

TEST_F(RendererTest, ATrailIsACameraFacingRibbonDrawnWithTheParticlesInOneDraw) {
    GameObject* burst = scene.CreateObject("Burst");
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->burstCount = 4;
    ps->Play();
    GameObject* ball = scene.CreateObject("Ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    // Five frames last about 0.08 s, far less than this, so no point of the trail expires during
    // the test.
    trail->time = 1.0f;
    trail->startWidth = 0.4f;
    // Shorter than the 0.2 m moved in a frame, so the moves are long enough to leave new points.
    trail->minVertexDistance = 0.05f;
    for (int i = 0; i < 5; ++i) {  // moves 0.2 m right each frame
        ball->transform().setPosition({0.2f * static_cast<float>(i), 0, 0});
        Frame();
    }
    ASSERT_GE(trail->points().size(), 4u);
    EXPECT_EQ(renderer->lastStats().drawCalls, 1) << "particles and trail share one draw";
    const auto& v = list().particles;
    ASSERT_GT(v.size(), 4u * 6u);
    // The burst's four quads come first in the list, 4 * 6 = 24 vertices, and the rest belongs to
    // the trail.
    const std::vector<ParticleVertex> ribbon(v.begin() + 4 * 6, v.end());
    EXPECT_EQ(ribbon.size() % 6, 0u);
    // The ribbon lies across the path (vertical here, the path runs along x), facing the
    // camera, and is widest at the ball, fading towards its tail.
    float headWidth = 0.0f;
    float tailAlpha = 1.0f;
    for (const ParticleVertex& p : ribbon) {
        EXPECT_NEAR(p.position.z, 0.0f, 1e-5f);
        // After the last of five frames the ball is at 0.2 * 4 = 0.8, and the ribbon must not run
        // ahead of it.
        EXPECT_LE(p.position.x, 0.8f + 1e-5f);
        if (std::abs(p.position.x - 0.8f) < 1e-4f)
            headWidth = std::max(headWidth, std::abs(p.position.y) * 2.0f);
        // Vertices at x = 0 are the oldest end. The lowest alpha found there shows whether the
        // tail has begun to fade.
        if (p.position.x < 1e-4f) tailAlpha = std::min(tailAlpha, p.color.a);
    }
    // The ribbon is centred on y = 0, so twice the largest |y| at the ball is its width, which
    // must match startWidth.
    EXPECT_NEAR(headWidth, 0.4f, 0.02f);
    EXPECT_LT(tailAlpha, 0.99f);
}

// ---- the UI ----

TEST_F(RendererTest, LaterSiblingsDrawOverEarlierOnesAndAHigherCanvasOverBoth) {
    // Created first on purpose: by creation order alone it would be drawn at the bottom, so only
    // sortingOrder can bring it to the end of the list.
    GameObject* top = Canvas_();
    top->GetComponent<Canvas>()->sortingOrder = 5;
    Picture(top, {0, 0, 1, 1});
    GameObject* base = Canvas_();
    Picture(base, {1, 0, 0, 1});
    Picture(base, {0, 1, 0, 1});
    Frame();
    const auto& v = list().uiVertices;
    // Three pictures of six vertices. Later vertices are drawn over earlier ones, so the order in
    // the list is the order on the screen.
    ASSERT_EQ(v.size(), 18u);
    EXPECT_EQ(v[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(v[6].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(v[12].color, glm::vec4(0, 0, 1, 1));
}

TEST_F(RendererTest, CanvasGroupAlphasMultiplyDownTheTreeAndAHiddenBranchIsSkipped) {
    GameObject* canvas = Canvas_();
    GameObject* group = scene.CreateObject("Group", canvas);
    group->AddComponent<RectTransform>();
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* img = Picture(group, {1, 1, 1, 0.8f});
    GameObject* inner = scene.CreateObject("Inner", img->gameObject());
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    inner->AddComponent<RectTransform>();
    Picture(inner, {1, 1, 1, 1});
    // Adds no vertices, which leaves the 12 of the two visible pictures.
    Picture(canvas, {1, 1, 1, 1})->gameObject()->SetActive(false);
    Frame();
    const auto& v = list().uiVertices;
    ASSERT_EQ(v.size(), 12u);
    // The group's 0.5 times the picture's own 0.8.
    EXPECT_FLOAT_EQ(v[0].color.a, 0.4f);
    // The two groups give 0.5 * 0.5 = 0.25. The 0.8 of the image in between belongs to that
    // image's colour and is not passed down to its children.
    EXPECT_FLOAT_EQ(v[6].color.a, 0.25f);
}

TEST_F(RendererTest, PlainPicturesAndTextShareOneBatchAndASpriteBreaksIt) {
    GameObject* canvas = Canvas_();
    Picture(canvas, {1, 1, 1, 1});
    GameObject* label = scene.CreateObject("Label", canvas);
    label->AddComponent<RectTransform>()->sizeDelta = {300, 60};
    label->AddComponent<Text>()->text = "12.5K";
    Picture(canvas, {1, 1, 1, 1});
    Frame();
    EXPECT_EQ(list().uiBatches.size(), 1u);
    Picture(canvas, {1, 1, 1, 1})->sprite = "UI/jinbi";
    Picture(canvas, {1, 1, 1, 1});
    Frame();
    // The last picture has no sprite but cannot join the first batch, because it would then be
    // drawn before the sprite it has to cover. That gives plain, sprite, plain.
    ASSERT_EQ(list().uiBatches.size(), 3u);
    EXPECT_EQ(list().uiBatches[1].texture, "UI/jinbi");
}

TEST_F(RendererTest, AHeldButtonDarkensItsOwnPictureAndNotItsLabel) {
    auto script = std::make_unique<ScriptedInput>();
    // Kept to script the presses after ownership has gone to the input system.
    ScriptedInput* input = script.get();
    EventSystem::current();
    InputSystem::Get()->setSource(std::move(script));
    GameObject* canvas = Canvas_();
    Image* img = Picture(canvas, {1, 1, 1, 1}, {0, 0}, {200, 100});
    img->gameObject()->AddComponent<Button>();
    GameObject* label = scene.CreateObject("Label", img->gameObject());
    // As large as the button, so the press at the centre lands on the label as well as on the
    // picture.
    label->AddComponent<RectTransform>()->sizeDelta = {200, 100};
    Text* text = label->AddComponent<Text>();
    text->text = "OK";
    text->color = {0.2f, 0.2f, 0.2f, 1};
    // The first number is the frame, so frame 1 is untouched, 2 and 3 are held and 4 is released.
    // The point is the middle of the 720 by 1280 screen, where the button sits.
    input->Press(2, {360, 640});
    input->Release(4, {360, 640});
    Frame();
    EXPECT_EQ(list().uiVertices.front().color, glm::vec4(1, 1, 1, 1));
    Frame();  // pressed
    const float t = UiCollector::kPressedTint;
    // The button's picture comes first in the list and its child label last, so front and back
    // tell the two apart. The tint scales the colour and leaves alpha at 1.
    EXPECT_EQ(list().uiVertices.front().color, glm::vec4(t, t, t, 1));
    EXPECT_EQ(list().uiVertices.back().color, text->color);
    Frame();
    Frame();  // released
    EXPECT_EQ(list().uiVertices.front().color, glm::vec4(1, 1, 1, 1));
}

// Pairs an anchor with the column and row its text should land in, so the checks can switch on
// plain numbers.
struct AlignCase {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
};

class TextAlignTest : public RendererTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, TextSitsInsideItsRectangleOnTheSideItsAlignmentNames) {
    GameObject* canvas = Canvas_();
    GameObject* go = scene.CreateObject("Label", canvas);
    go->AddComponent<RectTransform>()->sizeDelta = {400, 200};  // x 160..560, y 540..740
    Text* text = go->AddComponent<Text>();
    text->text = "Tumble ∞";
    text->fontSize = 40;
    text->alignment = GetParam().anchor;
    Frame();
    const auto& v = list().uiVertices;
    ASSERT_FALSE(v.empty());
    // Collects the box around all glyph quads, starting inside out so that the first vertex sets
    // both corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const UiVertex& u : v) {
        lo = glm::min(lo, u.position);
        hi = glm::max(hi, u.position);
    }
    EXPECT_GE(lo.x, 160.0f - 1.0f);
    EXPECT_LE(hi.x, 560.0f + 1.0f);
    EXPECT_GE(lo.y, 540.0f - 12.0f);  // descenders may reach a little below
    EXPECT_LE(hi.y, 740.0f + 1.0f);
    // The four gaps between the text and the rectangle. y grows upwards, so the top gap is
    // measured from 740.
    const float gapLeft = lo.x - 160.0f, gapRight = 560.0f - hi.x;
    const float gapBottom = lo.y - 540.0f, gapTop = 740.0f - hi.y;
    switch (GetParam().column) {
        case 0:
            EXPECT_LT(gapLeft, 8.0f);
            break;
        case 1:
            // Centred text leaves equal gaps, whatever its width.
            EXPECT_NEAR(gapLeft, gapRight, 8.0f);
            break;
        default:
            EXPECT_LT(gapRight, 8.0f);
            break;
    }
    switch (GetParam().row) {
        case 0:
            EXPECT_LT(gapTop, 16.0f);
            break;
        case 1:
            // Looser than across, since glyph quads do not fill the height of a line evenly.
            EXPECT_NEAR(gapTop, gapBottom, 16.0f);
            break;
        default:
            EXPECT_LT(gapBottom, 16.0f);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignTest,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 1, 1},
                                           AlignCase{TextAnchor::LowerRight, 2, 2},
                                           AlignCase{TextAnchor::MiddleLeft, 0, 1},
                                           AlignCase{TextAnchor::UpperCenter, 1, 0}));

TEST_F(RendererTest, TextLinesStackDownwardsAndEveryGlyphOfTheLabelIsDrawn) {
    GameObject* canvas = Canvas_();
    GameObject* go = scene.CreateObject("Label", canvas);
    go->AddComponent<RectTransform>()->sizeDelta = {600, 400};
    Text* text = go->AddComponent<Text>();
    text->text = "A：B！\n∞";
    Frame();
    // Five visible glyphs, a quad each.
    ASSERT_EQ(list().uiVertices.size(), 5u * 6u);
    const float firstLineY = list().uiVertices[0].position.y;
    // The line break draws nothing, so the four glyphs of the first line fill vertices 0 to 23 and
    // the infinity sign on the second line starts at 24.
    const float secondLineY = list().uiVertices[4 * 6].position.y;
    // y grows upwards, so the second line must have the smaller value, by at least 0.8 of the font
    // size.
    EXPECT_LT(secondLineY, firstLineY - static_cast<float>(text->fontSize) * 0.8f);
}

}  // namespace
