#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/render/PngFile.h"
#include "support/ServerProcess.h"

namespace {

std::string TumbleBinary() {
    return std::string(TUMBLE_BINARY_DIR) + "/tumble";
}

struct Pixel {
    int r, g, b;
};

Pixel At(const std::vector<std::uint8_t>& px, int w, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2]};
}

class TumbleScreenshotTest : public ::testing::Test {
  protected:
    // Runs the game in a window against a fresh server and reads the frame at `seconds`.
    void Shoot(const std::vector<std::string>& extra, const char* seconds) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        std::string error;
        auto server = ServerProcess::Start(
            {"--db", dir.File("server.db"), "--config", TUMBLE_TEST_FIXTURES "/config.json"},
            error);
        ASSERT_TRUE(server) << error;
        const std::string png = dir.File("out.png");
        std::vector<std::string> args{
            TumbleBinary(),   "--screenshot", png,
            "--seconds",      seconds,        "--data-dir",
            dir.File("data"), "--server-url", "http://127.0.0.1:" + std::to_string(server->Port())};
        args.insert(args.end(), extra.begin(), extra.end());
        ProcessResult r = RunProcess(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_TRUE(engine::ReadPng(png, w, h, px)) << r.output;
    }
    // Share of sampled pixels in rows y0..y1 (from the top) for which `test` holds.
    template <class F>
    double Share(int y0, int y1, F test) const {
        int hit = 0, all = 0;
        for (int y = y0; y < y1; y += 4)
            for (int x = 0; x < w; x += 4) {
                hit += test(At(px, w, x, y)) ? 1 : 0;
                ++all;
            }
        return all ? static_cast<double>(hit) / all : 0.0;
    }

    TempFolder dir;
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
};

bool Saturated(const Pixel& p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 90;
}

TEST_F(TumbleScreenshotTest, TheFrameAtTwoSecondsIsFullSizeWithTheBackdropAndTheLevelDrawn) {
    Shoot({"--autoplay", "--seed", "3"}, "2");
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // A renderer that draws nothing leaves black.
    EXPECT_LT(Share(0, h, [](const Pixel& p) { return p.r + p.g + p.b < 30; }), 0.01);
    // The sky of the backdrop picture fills most of the top (clouds the rest): blue, light.
    EXPECT_GT(
        Share(0, 200, [](const Pixel& p) { return p.b > p.r + 15 && p.r + p.g + p.b > 3 * 170; }),
        0.6);
    // The level stands on the playfield's middle: coloured obstacles on pastel tables.
    EXPECT_GT(Share(480, 760, Saturated), 0.05);
    // The ground between the tables and the cannon is light and plain.
    EXPECT_LT(Share(900, 1040, Saturated), 0.01);
    EXPECT_GT(Share(900, 1040, [](const Pixel& p) { return p.r + p.g + p.b > 3 * 180; }), 0.95);
    // The whole cannon stands in the bottom 15 %, its base clear of the bottom edge.
    EXPECT_GT(Share(1090, 1264, Saturated), 0.05);
    EXPECT_LT(Share(1264, 1280, Saturated), 0.01);
}

TEST(TumbleScreenshot, WithoutADisplayTheGameSaysToUseHeadlessAndExitsTwo) {
    TempFolder dir;
    const std::string env = "/usr/bin/env";
    ProcessResult r =
        RunProcess({env, "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                    TumbleBinary(), "--seconds", "1", "--data-dir", dir.File("data")});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.png")));
}

}  // namespace
