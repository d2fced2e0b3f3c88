/*
 * Tests a component that shows a close button two seconds after its own object becomes active. The
 * fixture builds a panel whose button starts hidden, and Wait advances scene time in steps of 0.1
 * s. The checks stay at least 0.2 s clear of the two-second mark, so step rounding does not decide
 * them.
 */
#include "ui/widgets/ShowCloseButton_kem.h"

#include <gtest/gtest.h>

#include "ui/widgets/WidgetFixture.h"

namespace {

class ShowCloseButtonTest : public WidgetFixture {
  public:
    ShowCloseButtonTest() {
        panel = Build(nlohmann::json::parse(R"({
            "name": "RewardPanel",
            "children": [
                {"name": "Content", "components": [
                    {"type": "ShowCloseButton_kem", "closeButton": "CloseBtn"}]},
                {"name": "CloseBtn", "active": false}
            ]})"));
        content = panel->Find("Content");
        button = panel->Find("CloseBtn");
    }
    void Wait(float seconds) { scene.RunFor(seconds, 0.1f); }

    engine::GameObject* panel = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* button = nullptr;
};

TEST_F(ShowCloseButtonTest, TheButtonShowsTwoSecondsAfterTheObjectBecomesActive) {
    Wait(1.8f);
    EXPECT_FALSE(button->activeSelf());
    Wait(0.4f);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(ShowCloseButtonTest, HidingTheObjectRestartsTheWait) {
    Wait(1.5f);
    content->SetActive(false);
    content->SetActive(true);
    // By now 3.0 s have passed in all but only 1.5 since the object came back, so a timer that
    // kept running would fail here.
    Wait(1.5f);
    EXPECT_FALSE(button->activeSelf());
    Wait(0.7f);
    EXPECT_TRUE(button->activeSelf());
    // Shown again each time it comes back, after the form has hidden the button.
    button->SetActive(false);
    content->SetActive(false);
    content->SetActive(true);
    Wait(2.2f);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(ShowCloseButtonTest, AClonedPanelShowsItsOwnButtonNotTheOriginals) {
    Wait(2.2f);  // the original has found and shown its button
    button->SetActive(false);
    // Copied only after the original has resolved its button: a copy that kept that reference
    // would show the wrong one.
    engine::GameObject* copy = scene.Instantiate(*panel, canvas);
    copy->Find("CloseBtn")->SetActive(false);
    Wait(2.2f);
    EXPECT_TRUE(copy->Find("CloseBtn")->activeSelf());
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
