/*
 * Checks how a frame scales to the screen and how far named side buttons move with screen height.
 * Each case sets the screen, builds one object and reads its transform straight after.
 */
#include "ui/widgets/UIFrame_kem.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/widgets/WidgetFixture.h"

namespace {

struct ScreenCase {
    const char* label;
    int width;
    int height;
    bool useHeight;
    const char* name;
    float scale;
    float anchoredY;  // placed at y = 300
};

class UIFrameTest : public WidgetFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(UIFrameTest, ScalesToTheScreenAndLowersTheSideButtons) {
    const ScreenCase& c = GetParam();
    // Set before Build, since the test runs no frame of its own between building and reading the
    // result.
    engine::Screen::SetSize(c.width, c.height);
    nlohmann::json doc = nlohmann::json::parse(R"({"components": [
        {"type": "RectTransform", "anchoredPosition": [10, 300]},
        {"type": "UIFrame_kem"}]})");
    doc["name"] = c.name;
    // Index 1 is the UIFrame_kem entry in the text above, so reordering the components would break
    // this.
    doc["components"][1]["useHeight"] = c.useHeight;
    engine::GameObject* go = Build(doc);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(c.scale, c.scale, 1.0f));
    const auto* rt = go->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, c.anchoredY);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.x, 10.0f);
}

// Scale is width / 720 or height / 1280: 1080 / 720 = 1.5 and 960 / 1280 = 0.75. The y shift
// follows height alone: 640 units more lower a side button by 60, 320 fewer raise it by 30. Labels
// become test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    Screens, UIFrameTest,
    ::testing::Values(ScreenCase{"ReferenceByWidth", 720, 1280, false, "ShopButton", 1.0f, 300.0f},
                      ScreenCase{"ReferenceByHeight", 720, 1280, true, "BoxButton", 1.0f, 300.0f},
                      ScreenCase{"WideByWidth", 1080, 1920, false, "ShopButton", 1.5f, 240.0f},
                      ScreenCase{"OtherNamesStay", 1080, 1920, false, "Title", 1.5f, 300.0f},
                      ScreenCase{"TallByHeight", 720, 1920, true, "CheckInButton", 1.5f, 240.0f},
                      ScreenCase{"TallByWidth", 720, 1920, false, "WallButton", 1.0f, 240.0f},
                      ScreenCase{"ShorterByHeight", 1080, 960, true, "BoxButton", 0.75f, 330.0f}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

}  // namespace
