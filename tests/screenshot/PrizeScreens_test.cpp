// The prize screens as a player sees them: the big prizes board, the exchange shop and the
// daily bonus, each opened over play with `--show-form` and read back from the PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"
#include "support/ServerProcess.h"

namespace {

struct Pixel {
    int r, g, b;
};

class PrizeScreensTest : public ::testing::Test {
  protected:
    void Shoot(const std::string& form) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        const std::string png = dir.File(form + ".png");
        ProcessResult r =
            RunProcess({std::string(TUMBLE_BINARY_DIR) + "/tumble", "--screenshot", png,
                        "--seconds", "4", "--show-form", form, "--seed", "3", "--config",
                        std::string(TUMBLE_SOURCE_DIR) + "/assets/config/default.json",
                        "--data-dir", dir.File("data-" + form)});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_TRUE(engine::ReadPng(png, w, h, px)) << r.output;
        ASSERT_EQ(w, 720);
        ASSERT_EQ(h, 1280);
    }
    /// Share of sampled pixels in the box (x0..x1, y0..y1 from the top-left) for which `test`
    /// holds.
    template <class F>
    double Share(int x0, int x1, int y0, int y1, F test) const {
        int hit = 0, all = 0;
        for (int y = y0; y < y1; y += 2)
            for (int x = x0; x < x1; x += 2) {
                const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
                hit += test(Pixel{px[i], px[i + 1], px[i + 2]}) ? 1 : 0;
                ++all;
            }
        return all ? static_cast<double>(hit) / all : 0.0;
    }

    TempFolder dir;
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
};

bool Orange(const Pixel& p) {
    return p.r > 220 && p.g > 100 && p.g < 200 && p.b < 110;
}
bool Cream(const Pixel& p) {
    return p.r > 240 && p.g > 230 && p.b > 190;
}

TEST_F(PrizeScreensTest, TheBoardShowsItsTitleThePrizeStripAndBubblesOnSky) {
    Shoot("WinBigPrizesPanel");
    if (HasFatalFailure() || IsSkipped()) return;
    // The orange title below the counters, the blue back button at its left.
    EXPECT_GT(Share(220, 560, 140, 190, Orange), 0.2);
    EXPECT_GT(Share(25, 135, 140, 190, [](const Pixel& p) { return p.b > 200 && p.r < 120; }), 0.1);
    // The strip: the first prize's cream card with its name and bar, the next beside it.
    EXPECT_GT(Share(20, 180, 300, 440, Cream), 0.3);
    EXPECT_GT(Share(220, 380, 300, 440, Cream), 0.3);
    // The bubbles float on the board's sky: blue between them, something drawn in them.
    EXPECT_GT(Share(0, 720, 860, 920, [](const Pixel& p) { return p.b > 230 && p.r < 180; }), 0.5);
    EXPECT_GT(Share(60, 220, 700, 870, [](const Pixel& p) { return !(p.b > 230 && p.r < 180); }),
              0.3);
}

TEST_F(PrizeScreensTest, TheShopShowsItsTwoExchangesWithTheirPriceButtons) {
    Shoot("ExchangeShopPanel");
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_GT(Share(170, 550, 165, 215, Orange), 0.2) << "the title ribbon";
    // Two orange price buttons, one per exchange, on the cream card.
    EXPECT_GT(Share(300, 560, 475, 545,
                    [](const Pixel& p) { return p.r > 220 && p.g > 140 && p.b < 120; }),
              0.4);
    EXPECT_GT(Share(300, 560, 745, 815,
                    [](const Pixel& p) { return p.r > 220 && p.g > 140 && p.b < 120; }),
              0.4);
    EXPECT_GT(Share(40, 64, 350, 800, Cream), 0.9) << "the card around the two rows";
    // The money exchange's green bill at its left.
    EXPECT_GT(Share(100, 230, 385, 470,
                    [](const Pixel& p) { return p.g > 150 && p.r < 120 && p.b < 130; }),
              0.3);
}

TEST_F(PrizeScreensTest, TheDailyBonusShowsSevenDaysAndItsCollectButton) {
    Shoot("DailyBonusPanel");
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_GT(Share(200, 520, 175, 225, Orange), 0.2) << "the title ribbon";
    // The first row's four cells: light cells with a reward picture each.
    for (int x0 : {60, 220, 380, 540})
        EXPECT_GT(Share(x0, x0 + 120, 360, 540,
                        [](const Pixel& p) { return p.r > 230 && p.g > 220 && p.b > 160; }),
                  0.3)
            << x0;
    // Day 7's money bag in the wide cell, the green collect button under the row.
    EXPECT_GT(Share(470, 570, 620, 720,
                    [](const Pixel& p) { return p.g > 150 && p.r < 120 && p.b < 130; }),
              0.3);
    EXPECT_GT(Share(170, 550, 885, 970,
                    [](const Pixel& p) { return p.g > 190 && p.r < 150 && p.b < 150; }),
              0.4);
}

}  // namespace
