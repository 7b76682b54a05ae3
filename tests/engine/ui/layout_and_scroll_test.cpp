/*
 * Checks how layout groups, scroll views and recycling lists position their children, using
 * canvases built afresh in the tests and frames stepped by hand. A layout or list change is
 * followed by RunFrames before the boxes are read, while setting a scroll position takes effect at
 * once. The scroll tests share MakeScrollView, whose content hangs from the top of the viewport,
 * so its anchored y is the distance scrolled down. The list test starts with content of zero
 * height and lets LoopList size it.
 */
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LoopList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakePanel;
using testsupport::MakeRect;
using testsupport::RectLayout;

class LayoutAndScrollTest : public testsupport::UiFixture {};

// Rectangles of the children relative to the parent's top-left corner, y downwards: easier
// to read against a layout than canvas coordinates.
std::vector<Rect> ChildBoxes(GameObject* parent) {
    // Canvas y grows upwards, so the distance from the top is the difference of the two upper
    // edges. With the box's top at 1060 and a child's top at 1055, the result is y = 5.
    Rect p = parent->GetComponent<RectTransform>()->CanvasRect();
    std::vector<Rect> out;
    for (Transform* t : parent->transform()->children()) {
        // Inactive children are left out, so the result lines up with the expected list, which has
        // no entry for the hidden one.
        if (!t->gameObject()->activeSelf()) continue;
        Rect r = t->gameObject()->GetComponent<RectTransform>()->CanvasRect();
        out.push_back({r.x - p.x, p.yMax() - r.yMax(), r.width, r.height});
    }
    return out;
}

TEST_F(LayoutAndScrollTest, LayoutGroupsPlaceChildrenInsidePaddingBySpacingAndAlignment) {
    struct Case {
        const char* name;
        bool vertical;
        TextAnchor alignment;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        std::vector<Rect> expected;  // children of 100 x 40 and 60 x 20 in a 300 x 200 box
    };
    // Padding leaves an inner area of 280 x 180 starting at (10, 5). Two children stacked with
    // spacing 8 take 40 + 8 + 20 = 68, so the centred column starts at y = 5 + (180 - 68) / 2 =
    // 61. When the height is shared, both get (180 - 8) / 2 = 86 whatever their own heights; a
    // shared width gives (280 - 8) / 2 = 136. Across the stacking direction, control without
    // expansion is already enough to fill the inner area.
    const Case cases[] = {
        {"column, upper left",
         true,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{10, 5, 100, 40}, {10, 53, 60, 20}}},
        {"column, middle centre",
         true,
         TextAnchor::MiddleCenter,
         false,
         false,
         false,
         false,
         // inner 280 x 180 from (10, 5); total height 68
         {{100, 61, 100, 40}, {120, 109, 60, 20}}},
        {"column, lower right",
         true,
         TextAnchor::LowerRight,
         false,
         false,
         false,
         false,
         {{190, 117, 100, 40}, {230, 165, 60, 20}}},
        {"column stretching widths",
         true,
         TextAnchor::UpperLeft,
         true,
         false,
         false,
         false,
         {{10, 5, 280, 40}, {10, 53, 280, 20}}},
        {"column sharing the height",
         true,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         true,
         {{10, 5, 280, 86}, {10, 99, 280, 86}}},
        {"row, upper left",
         false,
         TextAnchor::UpperLeft,
         false,
         false,
         false,
         false,
         {{10, 5, 100, 40}, {118, 5, 60, 20}}},
        {"row, middle right",
         false,
         TextAnchor::MiddleRight,
         false,
         false,
         false,
         false,
         // total width 168, inner right edge at 290
         {{122, 75, 100, 40}, {230, 85, 60, 20}}},
        {"row sharing the width, heights stretched",
         false,
         TextAnchor::UpperLeft,
         true,
         true,
         true,
         false,
         {{10, 5, 136, 180}, {154, 5, 136, 180}}},
    };
    for (const Case& c : cases) {
        GameObject* canvas = MakeCanvas();
        GameObject* box =
            MakeRect("Box", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, 0}});
        // The two group types are siblings, so one branch is cast to the base to give the
        // conditional a common type.
        LayoutGroup* group =
            c.vertical ? static_cast<LayoutGroup*>(box->AddComponent<VerticalLayoutGroup>())
                       : box->AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom: the unequal 5 and 15 make a swap of top and
        // bottom show up in the expected y values.
        group->SetPadding({10, 10, 5, 15});
        group->SetSpacing(8);
        group->SetChildAlignment(c.alignment);
        group->SetChildControlWidth(c.controlWidth);
        group->SetChildControlHeight(c.controlHeight);
        group->SetChildForceExpandWidth(c.expandWidth);
        group->SetChildForceExpandHeight(c.expandHeight);
        // Pivots and anchors of their own: the group places them whatever they were.
        MakeRect("A", box, {{1, 0}, {1, 0}, {0.2f, 0.7f}, {100, 40}, {33, 44}});
        // Placed between A and B and larger than the box, so B would land elsewhere if the group
        // reserved space for an inactive child.
        MakeRect("Hidden", box, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {500, 500}, {0, 0}})
            ->SetActive(false);
        MakeRect("B", box, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 20}, {0, 0}});
        RunFrames(1);
        std::vector<Rect> boxes = ChildBoxes(box);
        ASSERT_EQ(boxes.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_NEAR(boxes[i].x, c.expected[i].x, 1e-3f) << c.name << " child " << i;
            EXPECT_NEAR(boxes[i].y, c.expected[i].y, 1e-3f) << c.name << " child " << i;
            EXPECT_NEAR(boxes[i].width, c.expected[i].width, 1e-3f) << c.name << " child " << i;
            EXPECT_NEAR(boxes[i].height, c.expected[i].height, 1e-3f) << c.name << " child " << i;
        }
        DestroyImmediate(canvas);
    }
}

// A 400 x 300 viewport with a 400 x 1000 content anchored at its top.
struct ScrollView {
    GameObject* view;
    GameObject* content;
    ScrollRect* scroll;
};
// The anchors stretch across the view, so a width delta of 0 gives the full 400. The pivot on the
// top edge keeps the top in place when the height changes, which the list test relies on.
ScrollView MakeScrollView(GameObject* canvas, float contentHeight = 1000) {
    ScrollView s;
    s.view =
        MakePanel("View", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}, {0, 0}});
    s.content =
        MakeRect("Content", s.view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, contentHeight}, {0, 0}});
    s.scroll = s.view->AddComponent<ScrollRect>();
    s.scroll->SetContent(s.content->GetComponent<RectTransform>());
    s.scroll->SetHorizontal(false);
    return s;
}

TEST_F(LayoutAndScrollTest, NormalisedPositionMapsTheContentRangeAndStaysInBounds) {
    GameObject* canvas = MakeCanvas();
    ScrollView s = MakeScrollView(canvas);
    auto* content = s.content->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(s.scroll->verticalNormalizedPosition(), 1) << "content top at the view top";
    std::vector<Vector2> changes;
    // Collects notifications to show that the two position changes below raise one event each and
    // that reading the position raises none.
    s.scroll->onValueChanged().AddPermanent([&](Vector2 p) { changes.push_back(p); });
    // The offset is (1 - position) * (1000 - 300): position 0 gives 700, 0.5 gives 350 and 1 gives
    // 0.
    s.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700) << "the bottom shows: 1000 - 300";
    s.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 350);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
    EXPECT_EQ(changes.size(), 2u);
    s.scroll->SetVerticalNormalizedPosition(7);  // clamped
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    s.scroll->ScrollBy({0, 5000});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700) << "never past the end";
    s.scroll->ScrollBy({300, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "horizontal scrolling is off";
}

TEST_F(LayoutAndScrollTest, DraggingMovesTheContentWithThePointerAndCoastsAfterRelease) {
    GameObject* canvas = MakeCanvas();
    ScrollView s = MakeScrollView(canvas);
    auto* content = s.content->GetComponent<RectTransform>();
    Vector2 centre{540, 960};
    PressAt(centre);
    MoveTo(centre + Vector2(0, 40));  // passes the threshold: the drag begins here
    MoveTo(centre + Vector2(0, 140));
    // The result is 140 and not 100, because the 40 units travelled before the drag began are made
    // up as well.
    float dragged = content->anchoredPosition().y;
    EXPECT_NEAR(dragged, 140, 1e-3f) << "the content stays under the finger from the press on";
    ReleaseAt(centre + Vector2(0, 140));
    RunFrames(10);
    EXPECT_GT(content->anchoredPosition().y, dragged) << "inertia carries it on";
    // Long enough for the coasting to die out completely: the velocity must be exactly zero, and
    // the content must not have run past its end at 700.
    RunFrames(600);
    EXPECT_FLOAT_EQ(s.scroll->velocity().y, 0);
    EXPECT_LE(content->anchoredPosition().y, 700);

    // The wheel away from the user shows what is above.
    s.scroll->SetVerticalNormalizedPosition(0);
    // Starting from the end leaves room above; at the top the clamp would hide the movement. A
    // positive step lowers the offset.
    Input::FeedScroll(1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700 - s.scroll->scrollSensitivity());
}

TEST_F(LayoutAndScrollTest, RecyclingListBuildsOnlyVisibleRowsAndFillsByOneBasedIndex) {
    GameObject* canvas = MakeCanvas();
    ScrollView s = MakeScrollView(canvas, 0);
    auto* list = s.view->AddComponent<LoopList>();
    int built = 0;
    // Counts the rows created, so that reuse after scrolling can be told apart from building new
    // ones.
    list->SetItemFactory([&](Transform* parent) {
        ++built;
        GameObject* row =
            MakeRect("Row", parent->gameObject(), {{0, 1}, {1, 1}, {0.5f, 0.5f}, {0, 100}, {0, 0}});
        row->AddComponent<Text>();
        return row;
    });
    // Counting per index exposes a row that is filled twice as well as one that is not filled.
    std::map<int, int> fills;  // index -> times filled
    list->SetFillCallback([&](GameObject* row, int index) {
        ++fills[index];
        row->GetComponent<Text>()->SetText(std::to_string(index));
    });
    list->SetSpacing(10);
    list->SetCount(100);
    RunFrames(1);

    // 110 per row in a 300 view: rows 1..3 are visible (the third partly).
    std::map<int, GameObject*> visible = list->VisibleItems();
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible.begin()->first, 1);
    EXPECT_EQ(fills, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(visible[2]->GetComponent<Text>()->text(), "2");
    // Spacing lies between rows and not after the last one: 100 rows and 99 gaps make 10990.
    EXPECT_FLOAT_EQ(s.content->GetComponent<RectTransform>()->rect().height, 100 * 100 + 99 * 10);
    Rect second = visible[2]->GetComponent<RectTransform>()->CanvasRect();
    Rect view = s.view->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(view.yMax() - second.yMax(), 110);

    fills.clear();
    // The offset becomes 10990 - 300 = 10690. Row 97 ends at 96 * 110 + 100 = 10660, above the
    // view, while row 98 ends at 10770 and is still partly visible.
    s.scroll->SetVerticalNormalizedPosition(0);  // the end of the list
    RunFrames(1);
    visible = list->VisibleItems();
    ASSERT_FALSE(visible.empty());
    EXPECT_EQ(visible.rbegin()->first, 100);
    EXPECT_EQ(visible.begin()->first, 98);
    EXPECT_EQ(fills, (std::map<int, int>{{98, 1}, {99, 1}, {100, 1}}));
    // Three rows are in view at either end, so the bound of four leaves room for one spare.
    EXPECT_LE(list->builtItemCount(), 4u) << "rows are reused, not rebuilt";
    EXPECT_EQ(built, static_cast<int>(list->builtItemCount()));

    fills.clear();
    // Row 50 starts at 49 * 110 = 5390 and row 49 ends at 5380, so 50 is the first visible index.
    list->ScrollTo(50);
    RunFrames(1);
    EXPECT_EQ(list->VisibleItems().begin()->first, 50);
    // Two rows need 2 * 100 + 10 = 210, less than the 300 view, so the list has to return from row
    // 50 to its start and show both.
    list->SetCount(2);  // shrinking refills what is left and hides the rest
    RunFrames(1);
    visible = list->VisibleItems();
    EXPECT_EQ(visible.size(), 2u);
    EXPECT_EQ(visible.begin()->first, 1);
}

}  // namespace
