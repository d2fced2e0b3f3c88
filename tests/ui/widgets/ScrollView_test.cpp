/*
 * Tests a vertical list that shows many data rows through a small set of recycled clones. The
 * fixture builds the list from JSON text and runs one frame; each test then reads the rows back,
 * some after moving the content or replacing the data. Expected numbers follow from the template:
 * row i sits at y = -60 * i, and n rows need 60 * n - 10 units, as no gap follows the last.
 */
#include "ui/widgets/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/WidgetFixture.h"

namespace {

// A 300-unit view over rows 50 tall, 10 apart: a pitch of 60, six rows cloned.
constexpr const char* kListTemplate = R"({
    "name": "List",
    "components": [
        {"type": "RectTransform", "sizeDelta": [400, 300]},
        {"type": "Image"},
        {"type": "ScrollRect", "horizontal": false, "vertical": true, "content": "Content"},
        {"type": "ScrollView", "itemCell": "Content/Cell", "spacing": 10, "itemHeight": 50}],
    "children": [
        {"name": "Content", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
             "pivot": [0.5, 1], "sizeDelta": [0, 100]}],
         "children": [
            {"name": "Cell", "active": false, "components": [
                {"type": "RectTransform", "sizeDelta": [400, 50]}, {"type": "Item"}]}]}]})";

constexpr float kPitch = 60.0f;
constexpr float kViewHeight = 300.0f;

class ScrollViewTest : public WidgetFixture {
  public:
    ScrollViewTest() {
        list = Build(nlohmann::json::parse(kListTemplate));
        view = list->GetComponent<ScrollView>();
        content = list->Find("Content");
        Frames(1);
    }
    /// Names of the active rows, top first by position.
    std::vector<std::string> ShownRows() const {
        std::vector<std::string> out;
        for (const auto& row : view->visibleList) out.push_back(row->name());
        return out;
    }
    // Counts the content's active children instead of reading the view's list, so a recycled row
    // left switched on shows up as a mismatch. The cell itself is inactive and adds nothing.
    int ActiveRows() const {
        int n = 0;
        for (const auto& ch : content->children()) n += ch->activeSelf() ? 1 : 0;
        return n;
    }
    // Moves the content directly instead of simulating a drag, then runs frames until one leaves
    // both indices unchanged. The cap of 20 ends the loop if the indices keep changing.
    void ScrollTo(float a) {
        content->GetComponent<engine::RectTransform>()->anchoredPosition.y = a;
        for (int i = 0; i < 20; ++i) {
            const int s = view->startIndex;
            const int l = view->lastIndex;
            Frames(1);
            if (s == view->startIndex && l == view->lastIndex) break;
        }
    }

    engine::GameObject* list = nullptr;
    ScrollView* view = nullptr;
    engine::GameObject* content = nullptr;
};

TEST_F(ScrollViewTest, StartShowsTheFirstRowsOfTwentyAndSizesTheContent) {
    EXPECT_EQ(view->visibleCount, 6);
    EXPECT_FLOAT_EQ(view->totalHeight, 300.0f);
    EXPECT_FLOAT_EQ(view->totalWidth, 400.0f);
    EXPECT_EQ(view->allList.size(), 20u);
    // Five rows from the data, then the first frame adds the one below the view.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(content->childCount(), 7);  // the cell and six clones
    EXPECT_FLOAT_EQ(content->GetComponent<engine::RectTransform>()->rect().height(), 1190.0f);
    const auto* third = view->visibleList[2]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(third->anchoredPosition, glm::vec2(0, -120));
    EXPECT_EQ(third->pivot, glm::vec2(0.5f, 1.0f));
}

TEST_F(ScrollViewTest, RowsLeavingTheTopComeBackAtTheBottom) {
    ScrollTo(70);
    // At 70, row 0 (which ends at 50) is above the view, and the view's bottom edge at 370 falls
    // in row 6, which spans 360 to 410.
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(view->visibleList.back()->GetComponent<engine::RectTransform>()->anchoredPosition,
              glm::vec2(0, -360));
    EXPECT_EQ(content->childCount(), 7);  // reused, not cloned
    ScrollTo(0);
    EXPECT_EQ(ShownRows().front(), "0");
}

TEST_F(ScrollViewTest, EveryScrollPositionIsCoveredByConsecutiveRows) {
    std::vector<float> stops;
    // The climb stops at 875 and the way back at 15, so the descent opens at 890, the full scroll
    // range (1190 - 300), and 0 is added by hand.
    for (float a = 0; a <= 890; a += 25) stops.push_back(a);
    for (float a = 890; a >= 0; a -= 35) stops.push_back(a);
    stops.push_back(0);
    for (float a : stops) {
        SCOPED_TRACE("scrolled " + std::to_string(a));
        ScrollTo(a);
        const int first = view->startIndex;
        const int end = view->lastIndex;
        // Fatal on mismatch, because the loop below indexes the list by end - first.
        ASSERT_EQ(static_cast<int>(view->visibleList.size()), end - first);
        EXPECT_EQ(ActiveRows(), end - first);
        for (int i = first; i < end; ++i) {
            engine::GameObject* row = view->visibleList[static_cast<std::size_t>(i - first)].get();
            EXPECT_EQ(row->name(), std::to_string(i));
            EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->anchoredPosition.y,
                            -kPitch * static_cast<float>(i));
        }
        EXPECT_LE(kPitch * static_cast<float>(first), a);
        if (end < 20) {
            // The last row's bottom edge must reach the view's: with end = 6 that is 350, enough
            // for scrolls up to 50. At end = 20 no row is left to add.
            EXPECT_GE(kPitch * static_cast<float>(end) - 10.0f, a + kViewHeight);
        }
    }
    // The cell, six visible rows and at most two spares, however far the list has moved.
    EXPECT_LE(content->childCount(), 1 + view->visibleCount + 2);
}

TEST_F(ScrollViewTest, NewDataStartsFromTheTop) {
    ScrollTo(300);
    view->SetData({7, 8, 9});
    EXPECT_EQ(view->startIndex, 0);
    EXPECT_EQ(view->lastIndex, 3);
    EXPECT_EQ(ShownRows(), (std::vector<std::string>{"7", "8", "9"}));
    EXPECT_EQ(ActiveRows(), 3);
    EXPECT_FLOAT_EQ(content->GetComponent<engine::RectTransform>()->rect().height(), 170.0f);
}

}  // namespace
