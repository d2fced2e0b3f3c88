// Draws small scenes with the OpenGL ES backend (offscreen, 720 x 1280) and checks the
// pixels: where things land, their colours, text ink, fills, pictures, alpha and particles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/host/AssetsDir.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The window, the Screen, the offscreen target and the read-back all share this size, and the
// coordinates in the tests are worked out from it: the centre is x 360, y 640.
constexpr int kW = 720, kH = 1280;

class RenderPixelsTest : public ::testing::Test {
  protected:
    // Opens one window for the whole suite. release() gives up ownership to the raw static
    // pointer, so TearDownTestSuite has to delete it. A failed open is no test failure here: the
    // reason is kept and SetUp turns it into a skip for each test.
    static void SetUpTestSuite() {
        std::string error;
        window_ = Window::Open("render test", kW, kH, false, error).release();
        if (!window_) skipReason_ = "needs a display: " + error;
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does;
        // resetting the empty scene pointer there does nothing.
        if (!window_) GTEST_SKIP() << skipReason_;
        Screen::SetSize(kW, kH);
        scene = std::make_unique<Scene>();
        auto backend = std::make_unique<GlBackend>(FindAssetsDir() / "Resources");
        std::string error;
        ASSERT_TRUE(backend->Init(error)) << error;
        ASSERT_TRUE(backend->SetOffscreen(kW, kH));
        // Taken before the move below, which leaves `backend` empty. This pointer owns nothing and
        // must not be used after the scene is reset.
        gl = backend.get();
        scene->AddSystem<Renderer>(*scene, std::move(backend),
                                   Renderer::DefaultFontFile(FindAssetsDir()));
        GameObject* cam = scene->CreateObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // White matters to the tests: CountDark and the checks for an untouched background both
        // take it as the colour of nothing drawn.
        camera->backgroundColor = {1, 1, 1, 1};
        cam->transform().setPosition({0, 0, -10});
    }
    void TearDown() override { scene.reset(); }

    // Runs a single frame and copies it out. At and CountDark index `pixels` without a bounds
    // check, so they may be called only after this.
    void Draw() {
        scene->Tick(1.0f / 60.0f);
        pixels = gl->ReadPixels(kW, kH);
    }
    // Pixel at x from the left, y from the bottom (as the UI counts).
    glm::ivec3 At(int x, int y) const {
        // The buffer starts with the top row, so y is flipped: At(0, 0) reads row 1279, byte
        // offset 1279 * 720 * 4 = 3683520. The fourth byte of each pixel, alpha, is left out.
        const std::size_t i = (static_cast<std::size_t>(kH - 1 - y) * kW + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Counts over a half-open box, x1 and y1 excluded, with y from the bottom as in At. Dark means
    // that the channels average below 128, so a pure red pixel (sum 255, limit 384) counts too.
    int CountDark(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const glm::ivec3 p = At(x, y);
                n += p.r + p.g + p.b < 3 * 128;
            }
        return n;
    }

    GameObject* Canvas_() {
        GameObject* c = scene->CreateObject("Canvas");
        c->AddComponent<Canvas>();
        c->AddComponent<RectTransform>();
        return c;
    }
    template <class T>
    T* Element(GameObject* parent, glm::vec2 size, glm::vec2 pos = {0, 0}) {
        // The RectTransform is set up before the component under test is added. Positions count
        // from the parent's centre: size {500, 120} at {0, 0} covers x 360 - 250 to 360 + 250 and
        // y 580 to 700.
        GameObject* go = scene->CreateObject("Element", parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return go->AddComponent<T>();
    }
    MeshRenderer* Box(glm::vec3 pos, glm::vec4 color, bool unlit) {
        GameObject* go = scene->CreateObject("Box");
        go->transform().setPosition(pos);
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->size = glm::vec3(2.0f);
        mr->color = color;
        mr->unlit = unlit;
        return mr;
    }

    static inline Window* window_ = nullptr;
    static inline std::string skipReason_;
    std::unique_ptr<Scene> scene;
    GlBackend* gl = nullptr;
    Camera* camera = nullptr;
    std::vector<std::uint8_t> pixels;
};

TEST_F(RenderPixelsTest, ABoxToTheCamerasRightShowsOnTheRightInItsColour) {
    Box({3, 0, 0}, {1, 0, 0, 1}, true);
    Box({-3, 0, 0}, {0, 0.8f, 0, 1}, false);
    Draw();
    // +X is the right of the screen; the unlit box keeps its exact colour.
    const glm::ivec3 right = At(kW / 2 + 330, kH / 2);
    EXPECT_EQ(right, glm::ivec3(255, 0, 0));
    // The lit box is green, shaded but not black.
    const glm::ivec3 left = At(kW / 2 - 330, kH / 2);
    EXPECT_GT(left.g, 100);
    // The box's own colour has no red and a green of 0.8 * 255 = 204, so the limits leave room for
    // shading in either direction but not for another hue.
    EXPECT_LT(left.r, 40);
    EXPECT_LT(left.g, 255);
    // Between them the background.
    EXPECT_EQ(At(kW / 2, kH / 2), glm::ivec3(255, 255, 255));
}

TEST_F(RenderPixelsTest, ANearerBoxHidesAFartherOneWhateverTheOrderTheyWereMade) {
    // The nearest box is made between the other two, so neither painting in creation order nor in
    // its reverse would leave red on top; only depth does.
    Box({0, 0, 5}, {0, 0, 1, 1}, true);   // far, made first
    Box({0, 0, 0}, {1, 0, 0, 1}, true);   // near
    Box({0, 0, 10}, {0, 1, 0, 1}, true);  // farther, made last
    Draw();
    EXPECT_EQ(At(kW / 2, kH / 2), glm::ivec3(255, 0, 0));
}

TEST_F(RenderPixelsTest, TextLeavesInkInsideItsLabelAndNowhereElse) {
    GameObject* canvas = Canvas_();
    Text* t = Element<Text>(canvas, {500, 120});  // x 110..610, y 580..700
    t->text = "∞ 25：！";
    t->fontSize = 80;
    t->color = {0, 0, 0, 1};
    Draw();
    // This box reaches 10 pixels above and below the label, and the bands that must stay empty
    // begin 10 pixels further out, so a slight overhang of a glyph does not fail the test.
    EXPECT_GT(CountDark(110, 570, 610, 710), 2000);
    EXPECT_EQ(CountDark(0, 0, kW, 560), 0);
    EXPECT_EQ(CountDark(0, 720, kW, kH), 0);
    // The infinity sign is the first glyph: ink in the label's left part.
    EXPECT_GT(CountDark(110, 580, 260, 700), 300);
}

TEST_F(RenderPixelsTest, AHalfFilledBarCoversItsLeftHalfOnly) {
    GameObject* canvas = Canvas_();
    Image* bar = Element<Image>(canvas, {400, 60});  // x 160..560
    bar->color = {0, 0, 0, 1};
    bar->type = Image::Type::Filled;
    // Half of x 160..560 ends at x 360. The samples at 350 and 370 lie 10 pixels either side of
    // that edge, the other two near the bar's ends.
    bar->setFillAmount(0.5f);
    Draw();
    EXPECT_EQ(At(200, 640), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(350, 640), glm::ivec3(0, 0, 0));
    EXPECT_EQ(At(370, 640), glm::ivec3(255, 255, 255));
    EXPECT_EQ(At(540, 640), glm::ivec3(255, 255, 255));
}

TEST_F(RenderPixelsTest, ACanvasGroupAtHalfAlphaBlendsItsPictureWithWhatIsBehind) {
    GameObject* canvas = Canvas_();
    GameObject* group = scene->CreateObject("Group", canvas);
    group->AddComponent<RectTransform>();
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // The image itself is opaque, so a grey result shows that the group's alpha reaches its child:
    // black at 0.5 over white gives 127.5.
    Element<Image>(group, {200, 200})->color = {0, 0, 0, 1};
    Draw();
    const glm::ivec3 p = At(360, 640);
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.g, 128, 3);
}

TEST_F(RenderPixelsTest, ASpriteDrawsTheBuildsPictureOfThatName) {
    GameObject* canvas = Canvas_();
    Element<Image>(canvas, {300, 300})->sprite = "UI/jinbi";
    Draw();
    // The gold coin: warm at its face, the background round its corners.
    const glm::ivec3 face = At(360 - 80, 640 + 40);
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.b, 120);
    // The picture covers x 210..510 and y 490..790, so this point is 2 pixels inside its corner:
    // white here means the sprite's transparency was kept.
    EXPECT_EQ(At(212, 492), glm::ivec3(255, 255, 255));
}

TEST_F(RenderPixelsTest, ABurstOfParticlesShowsItsColourInFrontOfTheCamera) {
    GameObject* go = scene->CreateObject("Burst");
    go->transform().setPosition({0, 0, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->color = {1, 0, 1, 1};
    ps->size = 0.6f;
    ps->burstCount = 40;
    ps->startSpeed = 0.5f;
    ps->Play();
    Draw();
    int magenta = 0;
    for (int y = 440; y < 840; y += 2)
        for (int x = 160; x < 560; x += 2) {
            const glm::ivec3 p = At(x, y);
            // The white background also has red and blue above 200; the green limit is what tells
            // a particle from it.
            magenta += p.r > 200 && p.b > 200 && p.g < 150;
        }
    EXPECT_GT(magenta, 50);
}

}  // namespace
