#include <gtest/gtest.h>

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

TEST(TumbleScreenshot, TheFrameAtTwoSecondsIsAFullSizeLightPicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    TempFolder dir;
    std::string error;
    auto server = ServerProcess::Start(
        {"--db", dir.File("server.db"), "--config", TUMBLE_TEST_FIXTURES "/config.json"}, error);
    ASSERT_TRUE(server) << error;
    const std::string png = dir.File("out.png");
    ProcessResult r = RunProcess({TumbleBinary(), "--screenshot", png, "--seconds", "2",
                                  "--data-dir", dir.File("data"), "--server-url",
                                  "http://127.0.0.1:" + std::to_string(server->Port())});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(engine::ReadPng(png, w, h, px)) << r.output;
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // A renderer that draws nothing leaves black; ours clears to the light background.
    long long sum = 0, black = 0;
    for (int y = 0; y < h; y += 8)
        for (int x = 0; x < w; x += 8) {
            const Pixel p = At(px, w, x, y);
            sum += p.r + p.g + p.b;
            black += p.r + p.g + p.b < 30;
        }
    const long long samples = (w / 8) * (h / 8);
    EXPECT_GT(sum / samples, 3 * 150);
    EXPECT_LT(black, samples / 10);
    for (const auto& [x, y] : {std::pair{2, 2}, {w - 3, 2}}) {
        const Pixel p = At(px, w, x, y);
        EXPECT_GT(p.r + p.g + p.b, 3 * 150) << x << "," << y;
    }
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
