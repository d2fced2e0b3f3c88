// The scratch card and the wheel drawn by the OpenGL ES backend in a real window, in the game
// built by its composition root: a half-scratched card shows its symbols above the rubbed
// line and the cover below it; the wheel stops with the won sector under the pointer. The
// frames are written to the build tree (screenshots/) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/host/AssetsDir.h"
#include "engine/host/Window.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/GlBackend.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScratchSurface.h"
#include "engine/ui/Text.h"
#include "minigames/ScratchManager_kem.h"
#include "minigames/TurnTable.h"
#include "minigames/TurnTablePanel.h"
#include "ui/hud/HudFixture.h"

namespace {

// The screen, the offscreen target and the pixel buffer share this size; At relies on it for its
// row length.
constexpr int kW = 720, kH = 1280;

struct Pixel {
    int r, g, b;
};

// One window serves the whole suite, while each test puts its own backend and renderer into its
// scene. A test plays input through script, calls Shoot to fill pixels and then measures areas of
// them with Share.
class MiniGamesScreenshotTest : public coretest::HudFixture {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        // release hands the window to the static pointer, which TearDownTestSuite deletes. On
        // failure the pointer stays null and the message is kept, so that SetUp can skip each test
        // with the reason.
        window_ = engine::Window::Open("mini-games", kW, kH, false, error).release();
        if (!window_) skip_ = "needs a display: " + error;
    }
    static void TearDownTestSuite() {
        delete window_;
        window_ = nullptr;
    }

    void SetUp() override {
        if (!window_) GTEST_SKIP() << skip_;
        engine::Screen::SetSize(kW, kH);
        auto backend = std::make_unique<engine::GlBackend>(engine::FindAssetsDir() / "Resources");
        std::string error;
        ASSERT_TRUE(backend->Init(error)) << error;
        ASSERT_TRUE(backend->SetOffscreen(kW, kH));
        // The renderer takes the backend over below; this pointer serves to read pixels and is
        // valid only while that renderer lives.
        gl = backend.get();
        scene->AddSystem<engine::Renderer>(
            *scene, std::move(backend), engine::Renderer::DefaultFontFile(engine::FindAssetsDir()));
        auto source = std::make_unique<engine::ScriptedInput>();
        script = source.get();
        engine::InputSystem::Get()->setSource(std::move(source));
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(1.0f / 60.0f);
    }
    /// Draws a frame, keeps its pixels and writes them to screenshots/<name>.png.
    void Shoot(const char* name) {
        // A frame is drawn first, so that the pixels show the state reached by the calls before.
        Frames(1);
        pixels = gl->ReadPixels(kW, kH);
        const std::filesystem::path shots =
            std::filesystem::path(TUMBLE_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(
            engine::WritePng((shots / (std::string(name) + ".png")).string(), kW, kH, pixels));
    }
    // Pixel at x from the left, y from the bottom (as the UI counts).
    Pixel At(int x, int y) const {
        // Rows are stored from the top, four bytes a pixel: the bottom left pixel starts at 1279 *
        // 720 * 4 = 3683520. Both x and y must lie on the screen.
        const std::size_t i = (static_cast<std::size_t>(kH - 1 - y) * kW + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Fraction of the pixels in an area for which pred holds, with x1 and y1 themselves left out.
    // Every second pixel is sampled in both directions: a 12 by 12 box gives 36 samples, so a
    // share above 0.8 takes 29 hits. An area without samples gives 0.
    template <class F>
    double Share(int x0, int y0, int x1, int y1, F pred) const {
        int n = 0, hit = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                ++n;
                hit += pred(At(x, y)) ? 1 : 0;
            }
        return n ? static_cast<double>(hit) / n : 0.0;
    }

    static engine::GlBackend* gl;
    static engine::Window* window_;
    static std::string skip_;
    engine::ScriptedInput* script = nullptr;
    std::vector<std::uint8_t> pixels;
};

engine::GlBackend* MiniGamesScreenshotTest::gl = nullptr;
engine::Window* MiniGamesScreenshotTest::window_ = nullptr;
std::string MiniGamesScreenshotTest::skip_;

/// The silver of the scratch cover (#C9CED9 and its stripes).
bool Cover(const Pixel& p) {
    // The base colour is 201, 206, 217: blue is 16 above red and green 5 above it, so it passes.
    // White fails on the upper limit for red, and a neutral grey fails because blue must exceed
    // red.
    return p.r > 170 && p.r < 235 && p.b > p.r && p.b - p.r < 30 && std::abs(p.r - p.g) < 15;
}

TEST_F(MiniGamesScreenshotTest, AHalfScratchedCardShowsItsSymbolsAboveTheRubAndTheCoverBelow) {
    StartPlay();
    // A failed ASSERT inside StartPlay leaves only that function, so the test has to stop itself.
    ASSERT_FALSE(HasFatalFailure());
    data->SetGuaGuaCount(2);
    UIManger::GetInstance()->ShowUIForms("ScratchPanel");
    auto* card = game->ScrachPanlTrans->GetComponent<ScratchManager_kem>();
    Frames(2);
    const engine::Rect r =
        card->surface->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
    // A finger rubs the upper half in four rows.
    auto f = scene->time().frameCount;
    auto at = [&r](float u, float v) {
        return glm::vec2(r.min.x + r.width() * u, r.min.y + r.height() * v);
    };
    // Each event gets a frame of its own after the current one. A press, eight moves and a release
    // take ten, which the twelve frames run below cover.
    script->Press(++f, at(0.05f, 0.95f));
    // The rows alternate in direction: row 0 runs right at v = 0.95 and drops to 0.82, row 1 runs
    // left from there, and row 3 ends at 0.56 - 0.13 = 0.43.
    for (int row = 0; row < 4; ++row) {
        const float v = 0.95f - 0.13f * static_cast<float>(row);
        script->Move(++f, at(row % 2 ? 0.05f : 0.95f, v));
        script->Move(++f, at(row % 2 ? 0.05f : 0.95f, v - 0.13f));
    }
    script->Release(++f, at(0.5f, 0.5f));
    Frames(12);
    const float erased = card->surface->erasedFraction();
    EXPECT_GT(erased, 0.3f);
    EXPECT_LT(erased, 0.69f) << "not revealed yet";
    Shoot("scratch_card");
    const int x0 = static_cast<int>(r.min.x) + 20, x1 = static_cast<int>(r.max.x) - 20;
    const int top = static_cast<int>(r.max.y), bottom = static_cast<int>(r.min.y);
    EXPECT_LT(Share(x0, top - 150, x1, top - 20, Cover), 0.1) << "rubbed off above";
    EXPECT_GT(Share(x0, bottom + 20, x1, bottom + 150, Cover), 0.6) << "whole below";
}

TEST_F(MiniGamesScreenshotTest, TheWheelStopsWithTheWonSectorUnderThePointer) {
    nlohmann::ordered_json config = coretest::FixtureConfig();
    // Only sector 2 (drawn at three o'clock) can win.
    auto& list = config["init"]["slot_reward_list"]["5"];
    // Weights are strings in this config. It has to be changed before StartPlay receives it.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]["weight"] = i == 2 ? "1" : "0";
    StartPlay(config);
    ASSERT_FALSE(HasFatalFailure());
    data->SetTurnTableCount(1);
    UIManger::GetInstance()->ShowUIForms("TurnTablePanel");
    auto* wheel =
        dynamic_cast<TurnTablePanel*>(UIManger::GetInstance()->GetLoadedForm("TurnTablePanel"));
    ASSERT_NE(wheel, nullptr);
    Frames(2);
    const engine::Rect dial =
        wheel->LuckyTurnTable->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
    // Centre and distance are taken before the spin and used for both shots, so the same spots on
    // the screen are compared. The distance d is 0.2 of the dial's width, which is 40 percent of
    // its radius.
    const int cx = static_cast<int>((dial.min.x + dial.max.x) / 2);
    const int cy = static_cast<int>((dial.min.y + dial.max.y) / 2);
    const int d = static_cast<int>(dial.width() * 0.2f);
    auto pink = [](const Pixel& p) { return p.r > 230 && p.g < 130 && p.b > 90 && p.b < 160; };
    auto blue = [](const Pixel& p) { return p.b > 230 && p.r < 120 && p.g > 140; };
    Shoot("wheel_before");
    EXPECT_GT(Share(cx - 6, cy + d - 6, cx + 6, cy + d + 6, pink), 0.8) << "sector 0 at the top";
    EXPECT_GT(Share(cx + d - 6, cy - 6, cx + d + 6, cy + 6, blue), 0.8) << "sector 2 at the right";
    wheel->OnViewVideoBtn();
    scene->RunFor(3.1f, 1.0f / 60.0f);
    Shoot("wheel");
    // This spot was pink before the spin, so blue here means that the dial has really turned.
    EXPECT_GT(Share(cx - 6, cy + d - 6, cx + 6, cy + d + 6, blue), 0.8)
        << "the won sector under the pointer";
}

}  // namespace
