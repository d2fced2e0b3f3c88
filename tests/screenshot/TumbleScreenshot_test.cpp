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

// Share of sampled pixels in a box (x0..x1, y0..y1 from the top-left) for which `test` holds.
template <class F>
double BoxShare(const std::vector<std::uint8_t>& px, int w, int x0, int x1, int y0, int y1,
                F test) {
    int hit = 0, all = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            hit += test(At(px, w, x, y)) ? 1 : 0;
            ++all;
        }
    return all ? static_cast<double>(hit) / all : 0.0;
}

TEST_F(TumbleScreenshotTest, TheFrameAtTwoSecondsIsFullSizeWithTheBackdropAndTheLevelDrawn) {
    Shoot({"--autoplay", "--seed", "3"}, "2");
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    // A renderer that draws nothing leaves black.
    EXPECT_LT(Share(0, h, [](const Pixel& p) { return p.r + p.g + p.b < 30; }), 0.01);
    // Beside the HUD's button row the backdrop picture shows its soft green hills above the
    // ground (the plain clear colour is blue): light, green above blue.
    EXPECT_GT(BoxShare(px, w, 490, 600, 215, 275,
                       [](const Pixel& p) { return p.g > p.b + 5 && p.r + p.g + p.b > 3 * 170; }),
              0.5);
    // The level stands on the playfield's middle: coloured obstacles on pastel tables.
    EXPECT_GT(Share(480, 760, Saturated), 0.05);
    // The ground between the tables and the cannon is light and plain.
    EXPECT_LT(Share(900, 1040, Saturated), 0.01);
    EXPECT_GT(Share(900, 1040, [](const Pixel& p) { return p.r + p.g + p.b > 3 * 180; }), 0.95);
    // The whole cannon stands in the bottom 15 % between the HUD's bottom corners, its base
    // clear of the bottom edge.
    EXPECT_GT(BoxShare(px, w, 250, 470, 1090, 1264, Saturated), 0.05);
    EXPECT_LT(BoxShare(px, w, 250, 470, 1264, 1280, Saturated), 0.01);
}

TEST_F(TumbleScreenshotTest, TheHudShowsItsCountersBarButtonsAndSkillInPlay) {
    Shoot({"--autoplay", "--seed", "3"}, "3");
    if (HasFatalFailure() || IsSkipped()) return;
    auto gold = [](const Pixel& p) { return p.r > 200 && p.g > 150 && p.b < 90; };
    auto dark = [](const Pixel& p) { return p.r + p.g + p.b < 3 * 120; };
    auto white = [](const Pixel& p) { return p.r > 225 && p.g > 225 && p.b > 225; };
    // Top left: the gold coin icon on its dark chip, with a white number.
    EXPECT_GT(BoxShare(px, w, 20, 100, 25, 105, gold), 0.3);
    EXPECT_GT(BoxShare(px, w, 110, 330, 30, 100, dark), 0.4);
    EXPECT_GT(BoxShare(px, w, 150, 300, 40, 90, white), 0.01);
    // The experience bar under the counters: a dark track across the screen.
    EXPECT_GT(BoxShare(px, w, 80, 640, 135, 165, dark), 0.3);
    // The row of side buttons: saturated, rounded, outlined.
    EXPECT_GT(BoxShare(px, w, 10, 480, 200, 300, Saturated), 0.4);
    // Bottom: the bullets chip at the left, the orange skill button at the right.
    EXPECT_GT(BoxShare(px, w, 30, 250, 1160, 1230, dark), 0.4);
    EXPECT_GT(BoxShare(px, w, 545, 690, 1115, 1260,
                       [](const Pixel& p) { return p.r > 200 && p.g > 110 && p.b < 120; }),
              0.3);
}

/// A reward pop-up opened over play by --show-form, with the screen row of its title.
struct PopupShot {
    const char* name;  // test name
    const char* spec;  // --show-form
    int titleY;        // the title's middle, pixels from the top
    bool videoButton;  // a green button (video, collect, open)
};

class PopupScreenshotTest : public TumbleScreenshotTest,
                            public ::testing::WithParamInterface<PopupShot> {};

TEST_P(PopupScreenshotTest, ThePopUpsCardIsReadableAndClearOfTheHudsButtonRows) {
    const PopupShot& c = GetParam();
    Shoot({"--show-form", c.spec, "--seed", "3"}, "4.5");
    if (HasFatalFailure() || IsSkipped()) return;
    auto white = [](const Pixel& p) { return p.r > 240 && p.g > 240 && p.b > 235; };
    auto orange = [](const Pixel& p) { return p.r > 215 && p.g > 100 && p.g < 180 && p.b < 110; };
    auto green = [](const Pixel& p) { return p.g > 170 && p.r < 140 && p.b < 150; };
    // The card: white, in the middle of the screen, with the orange title on it.
    EXPECT_GT(BoxShare(px, w, 110, 610, 560, 760, white), 0.3);
    EXPECT_GT(BoxShare(px, w, 120, 600, c.titleY - 30, c.titleY + 30, orange), 0.04);
    EXPECT_LT(BoxShare(px, w, 120, 600, c.titleY - 30, c.titleY + 30, orange), 0.6)
        << "a title, not a block of colour over it";
    if (c.videoButton) {
        EXPECT_GT(BoxShare(px, w, 160, 560, 560, 1000, green), 0.05);
    }
    // The HUD's counters and its row of side buttons stay in sight above the card, the bullets
    // and the skill button below it.
    EXPECT_GT(BoxShare(px, w, 10, 480, 200, 300, Saturated), 0.4);
    EXPECT_GT(BoxShare(px, w, 20, 100, 25, 105,
                       [](const Pixel& p) { return p.r > 200 && p.g > 150 && p.b < 90; }),
              0.3);
    EXPECT_GT(BoxShare(px, w, 545, 690, 1115, 1260,
                       [](const Pixel& p) { return p.r > 200 && p.g > 110 && p.b < 120; }),
              0.3);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRewardPopUp, PopupScreenshotTest,
    ::testing::Values(PopupShot{"FeverSettlement", "FeverSettlementPanel", 430, true},
                      PopupShot{"RewardBox", "RewardBoxPanel", 410, true},
                      PopupShot{"GetBullet", "GetBulletPanel", 400, true},
                      PopupShot{"ReleaseSkill", "ReleaseSkillPanel", 400, true},
                      PopupShot{"RewardLevelGetBullet", "RewardLevelGetBulletPanel", 480, true},
                      PopupShot{"NoticeMoney", "FragmentCoinMoneyPanel:0:0.35", 460, true},
                      PopupShot{"NoticeFragment", "FragmentCoinMoneyPanel:1", 460, true},
                      PopupShot{"NoticeCoins", "FragmentCoinMoneyPanel:2:12345", 460, true},
                      PopupShot{"Evaluate", "EvaluatePanel", 530, false}),
    [](const ::testing::TestParamInfo<PopupShot>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST(TumbleScreenshot, AnUnknownFormToShowIsRefusedWithItsName) {
    TempFolder dir;
    ProcessResult r = RunProcess({TumbleBinary(), "--headless", "--seconds", "1", "--data-dir",
                                  dir.File("data"), "--show-form", "NoSuchPanel"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no form named NoSuchPanel"), std::string::npos) << r.output;
}

TEST(TumbleScreenshot, WithoutADisplayTheGameSaysToUseHeadlessAndExitsTwoWritingNoPicture) {
    TempFolder dir;
    const std::string env = "/usr/bin/env";
    ProcessResult r = RunProcess(
        {env, "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", TumbleBinary(),
         "--screenshot", dir.File("out.png"), "--seconds", "1", "--data-dir", dir.File("data")});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.png")));
}

}  // namespace
