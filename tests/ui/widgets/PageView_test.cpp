/*
 * Checks a horizontally paged view and the marker that follows it. Scripted drags move the
 * ScrollRect; on release PageView picks a page from the scroll position plus a push along the
 * drag, glides there and announces a changed page, upon which MaskControl moves the mask onto that
 * page's dot. The fixture records the announced pages, so the tests compare the choice at once and
 * the resting position after enough frames for the glide.
 */
#include "ui/widgets/PageView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/MaskControl.h"
#include "ui/widgets/WidgetFixture.h"

namespace {

// A 200-unit view in the middle of the screen over three 200-unit pages: page positions
// 0, 0.5 and 1; dragging the content 400 units covers the whole range.
constexpr const char* kPagesTemplate = R"({
    "name": "PrizeBoard",
    "components": [{"type": "RectTransform", "stretch": true}],
    "children": [
        {"name": "Pages", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]},
            {"type": "Image"},
            {"type": "ScrollRect", "horizontal": true, "vertical": false, "content": "Content"},
            {"type": "PageView"}],
         "children": [
            {"name": "Content", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                 "pivot": [0, 0.5], "sizeDelta": [600, 100]}],
             "children": [
                {"name": "P0", "components": [{"type": "RectTransform"}]},
                {"name": "P1", "components": [{"type": "RectTransform"}]},
                {"name": "P2", "components": [{"type": "RectTransform"}]}]}]},
        {"name": "Dots", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [120, 20]},
            {"type": "MaskControl", "mask": "Mask", "mypageview": "Pages"}],
         "children": [
            {"name": "D0", "components": [{"type": "RectTransform", "anchoredPosition": [-40, 0]}]},
            {"name": "D1", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0]}]},
            {"name": "D2", "components": [{"type": "RectTransform", "anchoredPosition": [40, 0]}]}]},
        {"name": "Mask", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]}
    ]})";

// The middle of the screen, where the view lies, so a drag starts on the pages.
const glm::vec2 kViewCentre{360, 640};

class PageViewTest : public WidgetFixture {
  public:
    PageViewTest() {
        board = Build(nlohmann::json::parse(kPagesTemplate));
        pages = board->Find("Pages")->GetComponent<PageView>();
        scroll = board->Find("Pages")->GetComponent<engine::ScrollRect>();
        // Listens before the first frame, so a change announced at start-up would be recorded too.
        pages->OnPageChange.AddListener([this](int i) { changes.push_back(i); });
        Frames(1);  // Start
    }
    /// Drags the content `units` to the left (negative: to the right) and lets go.
    void Drag(float units) {
        // The steps are scheduled relative to the current frame, so several drags can follow one
        // another. The pointer covers half the way, then the rest, and is released in the fourth
        // frame, which is the last one run here.
        const auto f = scene.time().frameCount;
        script->Press(f + 1, kViewCentre);
        script->Move(f + 2, kViewCentre - glm::vec2(units * 0.5f, 0));
        script->Move(f + 3, kViewCentre - glm::vec2(units, 0));
        script->Release(f + 4, kViewCentre - glm::vec2(units, 0));
        Frames(4);
    }
    glm::vec2 MaskAt() const {
        return board->Find("Mask")->GetComponent<engine::RectTransform>()->canvasPivot();
    }
    glm::vec2 DotAt(int i) const {
        return board->Find("Dots")->child(i)->GetComponent<engine::RectTransform>()->canvasPivot();
    }

    engine::GameObject* board = nullptr;
    PageView* pages = nullptr;
    engine::ScrollRect* scroll = nullptr;
    std::vector<int> changes;
};

TEST_F(PageViewTest, PagePositionsSpreadTheMiddlePagesByTheViewWidth) {
    // The content is 600 wide in a 200 view, so it can scroll 400. Page 1 starts at 200, hence 200
    // / 400 = 0.5.
    EXPECT_EQ(pages->posList, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_TRUE(pages->stopMove);
    EXPECT_EQ(pages->currentPageIndex, 0);
}

TEST_F(PageViewTest, ADragPastTheMiddleGlidesToTheNextPageAndMovesTheMask) {
    // 150 / 400 = 0.375, and 0.3 * 0.375 = 0.1125 is added, which is much nearer to 0.5 than to 0.
    Drag(150);  // 0.375, pushed by 0.3 of the drag to 0.4875
    EXPECT_FALSE(pages->isDrag);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(pages->currentPageIndex, 1);
    EXPECT_FLOAT_EQ(pages->targetHorizontal, 0.5f);
    // The page is chosen and announced at release, while the content is still on its way.
    EXPECT_FALSE(pages->stopMove);
    Frames(70);  // the glide ends after 1 s
    EXPECT_TRUE(pages->stopMove);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    const glm::vec2 mask = MaskAt();
    EXPECT_NEAR(mask.x, DotAt(1).x, 1e-4f);
    EXPECT_NEAR(mask.y, DotAt(1).y, 1e-4f);
}

// One drag of `units` with a given push and the page it must end on. The label becomes the test's
// name, so it must be unique and made of name characters.
struct DropCase {
    const char* label;
    float units;
    float sensitivity;
    int page;
};

class PageDropTest : public PageViewTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(PageDropTest, EndingADragPicksTheNearestPageAndTheLeftOneOnATie) {
    const DropCase& c = GetParam();
    pages->sensitivity = c.sensitivity;
    Drag(c.units);
    EXPECT_EQ(pages->currentPageIndex, c.page);
    // Ending on the page it started from announces nothing.
    EXPECT_EQ(changes, c.page == 0 ? std::vector<int>{} : std::vector<int>{c.page});
    Frames(70);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), pages->posList[c.page], 1e-5f);
    // The mask starts in the middle of the board and moves only on a change.
    EXPECT_NEAR(MaskAt().x, c.page == 0 ? 360.0f : DotAt(c.page).x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drops, PageDropTest,
                         ::testing::Values(DropCase{"HalfWayBetweenTheLastTwo", 300, 0.0f, 1},
                                           DropCase{"HalfWayBetweenTheFirstTwo", 100, 0.0f, 0},
                                           DropCase{"JustPastHalfWay", 104, 0.0f, 1},
                                           DropCase{"PushedByTheDragToTheLastPage", 240, 0.3f, 2},
                                           DropCase{"PushedPastTheEndStaysOnTheLast", 390, 0.3f, 2},
                                           DropCase{"BackBeyondTheFirstPage", -100, 0.3f, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST_F(PageViewTest, DraggingBackRaisesTheEarlierPage) {
    Drag(400);
    Frames(70);
    Drag(-230);  // from 1 to 0.425, pushed to 0.2525
    // 0.2525 is 0.2475 away from page 1 and 0.2525 from page 0, so the middle page wins narrowly.
    Frames(70);
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(PageViewTest, TheMaskStaysWhenThereIsNoDotForThePage) {
    const glm::vec2 before = MaskAt();
    // There are three dots, so index 3 has none and must leave the mask alone. The call with 2
    // then shows that the control does react to a valid page.
    board->Find("Dots")->GetComponent<MaskControl>()->OnPageChanged(3);
    EXPECT_EQ(MaskAt(), before);
    board->Find("Dots")->GetComponent<MaskControl>()->OnPageChanged(2);
    EXPECT_NEAR(MaskAt().x, DotAt(2).x, 1e-4f);
}

}  // namespace
