/*
 * Exercises a scrolling list that owns its items' order, the length of its content and the grow
 * and shrink animations. Two views of the same state are compared throughout: what the list
 * reports (its items and content length) and what the scene holds (the content's children and
 * their sizes). They may differ while an animation runs and must agree once it ends. Removed items
 * leave through the RemoveMethod callback, which the fixture uses to record their order.
 */
#include "engine/core/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/FrameworkComponents.h"
#include "framework/ui/ListView.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::MakeCanvas;
using testsupport::MakeRect;
using Vornex::UI::ListView;

namespace {

// A 600 × 400 scroll view whose content column has 5 + 5 padding; items are 300 wide.
class ListViewTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject* canvas = MakeCanvas();
        engine::GameObject* view = MakeRect("List", canvas, {.size = {600, 400}});
        scroll = view->AddComponent<engine::ScrollRect>();
        // Stretched across the view and pinned to its top edge, so the width follows the view
        // while the height starts at 0 and is left for the list to set.
        content = MakeRect(
            "Content", view,
            {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
        content->AddComponent<engine::VerticalLayoutGroup>();
        list = view->AddComponent<ListView>();
        list->SetPadding({0, 0, 5, 5});
        list->SetSpacing(10);
        // Disposal of a removed item belongs to this callback. The name is noted before the object
        // is destroyed, so tests can check both that an item left and in which order.
        list->RemoveMethod = [this](engine::GameObject* go) {
            removed.push_back(go->name());
            engine::Destroy(go);
        };
    }

    // Made without a parent; the list puts it under its content when it is added.
    engine::GameObject* Item(const std::string& name, float height = 50) {
        return MakeRect(name, nullptr, {.size = {300, height}});
    }
    float ContentHeight() const {
        return content->GetComponent<engine::RectTransform>()->rect().height;
    }
    // The length the content should have for the children it holds right now.
    float MeasuredLength() const {
        engine::Transform* t = content->transform();
        // One gap of 10 between neighbours plus the 5 + 5 padding. Two items of 50 give 10 + 10 +
        // 100 = 120, and no children give -10 + 10 = 0, which matches the list's own value when
        // empty.
        float length = 10.f * static_cast<float>(t->childCount() - 1) + 10;
        for (int i = 0; i < t->childCount(); ++i)
            length +=
                t->GetChild(i)->gameObject()->GetComponent<engine::RectTransform>()->rect().height;
        return length;
    }
    // The list's own order. An item that is shrinking away is already missing here but still shows
    // up in SiblingNames().
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < list->ItemCount(); ++i) names.push_back(list->GetItem(i)->name());
        return names;
    }
    std::vector<std::string> SiblingNames() const {
        std::vector<std::string> names;
        for (engine::Transform* child : content->transform()->children())
            names.push_back(child->gameObject()->name());
        return names;
    }

    engine::ScrollRect* scroll = nullptr;
    engine::GameObject* content = nullptr;
    ListView* list = nullptr;
    std::vector<std::string> removed;
};

TEST_F(ListViewTest, ContentLengthStaysInStepThroughAddsRemovesAndTheirAnimations) {
    EXPECT_FLOAT_EQ(list->ContentLength(), 0) << "no children: the padding less one spacing";
    list->AnimationTime = 0.2f;
    for (const char* name : {"a", "b", "c"}) list->AddItemToBottom(Item(name));
    // The full 180 is there at once, before a single frame of the animation has run.
    EXPECT_FLOAT_EQ(ContentHeight(), 3 * 50 + 2 * 10 + 10);

    // Halfway through the animation the items are half grown and squashed on the list's axis,
    // while the content already has their full length.
    RunFrames(5, 0.02);
    engine::GameObject* a = list->GetItem(0);
    EXPECT_NEAR(a->GetComponent<engine::RectTransform>()->rect().height, 25, 0.5f);
    EXPECT_NEAR(a->transform()->localScale().y, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(ContentHeight(), 180);
    // Six more steps bring the total to 0.22 s, past the 0.2 s animation.
    RunFrames(6, 0.02);
    EXPECT_FLOAT_EQ(a->transform()->localScale().y, 1);
    EXPECT_FLOAT_EQ(ContentHeight(), MeasuredLength());

    EXPECT_TRUE(list->RemoveItem(1));
    EXPECT_EQ(list->ItemCount(), 2);
    // The length drops by 50 + 10 straight away, from 180 to 120, although b is still a child of
    // the content.
    EXPECT_FLOAT_EQ(ContentHeight(), 2 * 50 + 10 + 10);
    EXPECT_EQ(content->transform()->childCount(), 3) << "b shrinks away before it leaves";
    EXPECT_TRUE(removed.empty());
    RunFrames(12, 0.02);
    EXPECT_EQ(removed, std::vector<std::string>{"b"});
    EXPECT_EQ(SiblingNames(), (std::vector<std::string>{"a", "c"}));
    EXPECT_FLOAT_EQ(ContentHeight(), MeasuredLength());

    EXPECT_EQ(list->RemoveAllItems(), 2);
    RunFrames(12, 0.02);
    // The order c, a shows that removing everything works from the back of the list.
    EXPECT_EQ(removed, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_FLOAT_EQ(list->ContentLength(), 0);
}

// The removal comes 0.1 s into a 0.2 s growth, so two animations compete for one item. It must
// still be handed over exactly once and leave no child behind.
TEST_F(ListViewTest, AnItemRemovedWhileGrowingInShrinksFromWhereItIs) {
    list->AnimationTime = 0.2f;
    list->AddItemToBottom(Item("a"));
    RunFrames(5, 0.02);
    list->RemoveItem(0);
    RunFrames(12, 0.02);
    EXPECT_EQ(removed, std::vector<std::string>{"a"});
    EXPECT_EQ(content->transform()->childCount(), 0);
}

TEST_F(ListViewTest, HidingTheListFinishesItsAnimations) {
    list->AnimationTime = 0.2f;
    list->AddItemToBottom(Item("a"));
    list->AddItemToBottom(Item("b"));
    RunFrames(2, 0.02);
    list->RemoveItem(1);
    // Disabling the list settles both kinds of animation without another frame: b is handed over
    // and a jumps to its full height and scale.
    list->gameObject()->SetActive(false);
    EXPECT_EQ(removed, std::vector<std::string>{"b"});
    engine::GameObject* a = list->GetItem(0);
    EXPECT_FLOAT_EQ(a->transform()->localScale().y, 1);
    EXPECT_FLOAT_EQ(a->GetComponent<engine::RectTransform>()->rect().height, 50);

    // Destroyed in the middle of a removal: the leaving item is still handed over.
    list->gameObject()->SetActive(true);
    list->RemoveItem(0);
    engine::Destroy(list->gameObject());
    // Three steps are 0.06 s, well under the animation time, so a is handed over because the list
    // is destroyed and not because its shrinking ended.
    RunFrames(3, 0.02);
    EXPECT_EQ(removed, (std::vector<std::string>{"b", "a"}));
}

TEST_F(ListViewTest, ItemLengthIsMeasuredOnceUnlessEveryItemIsMeasured) {
    struct Case {
        bool fixed;
        float afterFirst, afterSecond;
    };
    // With a fixed length the first item sets the step for all: 50 + 10 = 60, then 60 again for
    // the 80 tall one, 120 together. Measured one by one, the second adds 80 + 10, which makes
    // 150.
    for (Case c : {Case{true, 60, 120}, Case{false, 60, 150}}) {
        list->RemoveAllItems();
        list->AnimationTime = 0;
        list->FixedElementLength = c.fixed;
        list->SetPadding({0, 0, 0, 0});  // recomputed from the children: 0 less one spacing
        // Later lengths are compared with this start value, so only what the items add is checked.
        const float base = list->ContentLength();
        list->AddItemToBottom(Item("short", 50));
        EXPECT_FLOAT_EQ(list->ContentLength() - base, c.afterFirst) << "fixed " << c.fixed;
        list->AddItemToBottom(Item("tall", 80));
        EXPECT_FLOAT_EQ(list->ContentLength() - base, c.afterSecond) << "fixed " << c.fixed;
    }
}

TEST_F(ListViewTest, AddPlacesItemsByIndexAndClipsAnIndexPastTheEnd) {
    list->AnimationTime = 0;
    for (const char* name : {"a", "b", "c"}) list->AddItemToBottom(Item(name));
    engine::LogCapture log;
    // Index 7 in a list of three is cut to 3, which puts d right after c.
    list->AddItem(Item("d"), 7);
    EXPECT_TRUE(
        log.Contains("ListView.AddItem()：给定索引超出ListView元素数量，被自动裁剪为【3】。"));
    list->AddItemToTop(Item("top"));
    // Before this call the order is top, a, b, c, d, so index 2 lands between a and b.
    list->AddItem(Item("mid"), 2);
    list->AddItem(Item("end"), -1);
    // An index of -1 means the default end: the bottom until now, where "end" went, and the top
    // from here on, where "first" goes.
    list->NewElementOnTop = true;
    list->AddItem(Item("first"), -1);
    const std::vector<std::string> expected{"first", "top", "a", "mid", "b", "c", "d", "end"};
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(SiblingNames(), expected) << "sibling order follows the list";
    EXPECT_FLOAT_EQ(ContentHeight(), MeasuredLength());
}

TEST_F(ListViewTest, RemovingWhatIsNotThereChangesNothing) {
    list->AnimationTime = 0;
    EXPECT_EQ(list->RemoveAllItems(), 0);
    list->AddItemToBottom(Item("a"));
    const float length = list->ContentLength();
    engine::GameObject* stranger = Item("stranger");
    engine::LogCapture log;
    // Removing by object fails silently, while removing by index also logs the refused index.
    EXPECT_FALSE(list->RemoveItem(stranger));
    EXPECT_TRUE(log.Lines().empty());
    // With one item only index 0 exists, so 1 is the first position past the end.
    for (int index : {-1, 1, 5}) {
        EXPECT_FALSE(list->RemoveItem(index));
        EXPECT_TRUE(log.Contains("ListView.RemoveListItem()：没有索引为【" + std::to_string(index) +
                                 "】的元素，移除失败。"));
    }
    list->RemoveBottom(3);  // one real item, then two refusals
    EXPECT_EQ(list->ItemCount(), 0);
    EXPECT_EQ(removed, std::vector<std::string>{"a"});
    // Only the one real removal counts: 50 of height and 10 of spacing.
    EXPECT_FLOAT_EQ(list->ContentLength(), length - 60);
}

TEST_F(ListViewTest, FindSortAndLocate) {
    list->AnimationTime = 0;
    for (const char* name : {"d", "b", "a", "c"}) list->AddItemToBottom(Item(name, 200));
    // The list order is d, b, a, c. Both d and c match, and the first match in list order is
    // returned.
    EXPECT_EQ(list->FindItem([](engine::GameObject* go) { return go->name() > "b"; })->name(), "d");
    EXPECT_EQ(list->FindItems([](engine::GameObject* go) { return go->name() > "b"; }).size(), 2u);
    EXPECT_EQ(list->FindItem([](engine::GameObject*) { return false; }), nullptr);

    // The comparator answers in the three-way manner, with a negative, zero or positive number,
    // rather than with a bool.
    list->Sort(
        [](engine::GameObject* x, engine::GameObject* y) { return x->name().compare(y->name()); });
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SiblingNames(), Names());

    RunFrames(1);
    struct Case {
        int index;
        float position;
    };
    // For 1, 2 and 3 the expected positions equal (index + 1) / 4, giving 0.5, 0.75 and 1. Index 0
    // is the exception with 0, and index 4, one past the last item, stays at 1.
    for (Case c : {Case{0, 0}, Case{3, 1}, Case{4, 1}, Case{1, 0.5f}, Case{2, 0.75f}}) {
        list->LocateTo(c.index);
        RunFrames(1);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-3f) << c.index;
    }
    // A float argument picks the overload that takes a normalized position instead of an index,
    // and values outside 0 to 1 end at the nearer limit.
    list->LocateTo(-0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
    list->LocateTo(3.f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

TEST_F(ListViewTest, ATemplateRowListFindsItsInactiveRowAndScrollsSideways) {
    // The template names its components by text, so their types have to be registered before it is
    // parsed and instantiated.
    engine::RegisterEngineComponents();
    RegisterFrameworkComponents();
    std::string error;
    auto prefab = engine::Prefab::Parse(R"({
      "name": "Strip",
      "components": [{"type": "RectTransform", "sizeDelta": [600, 200]}, {"type": "ScrollRect"},
                     {"type": "ListView", "_layout": "Horizontal", "_padding": [4, 6, 0, 0],
                      "_spacing": 8, "AnimationTime": 0}],
      "children": [
        {"name": "Column", "components": [{"type": "RectTransform"},
                                          {"type": "VerticalLayoutGroup"}]},
        {"name": "Row", "active": false, "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
           "sizeDelta": [0, 0]},
          {"type": "HorizontalLayoutGroup"}]}
      ]})",
                                        "ui/Prefab/Strip", &error);
    ASSERT_TRUE(prefab) << error;
    engine::GameObject* strip = engine::Instantiate(*prefab, MakeCanvas("Other")->transform());
    auto* view = strip->GetComponent<ListView>();
    auto* row = strip->transform()->Find("Row")->gameObject();
    // Two children carry a layout group. The list is set to "Horizontal", so it has to pass over
    // the active Column and take the inactive Row, which it also switches on.
    ASSERT_EQ(view->content(), row->GetComponent<engine::LayoutGroup>());
    EXPECT_TRUE(row->activeSelf());
    auto* strollRect = strip->GetComponent<engine::ScrollRect>();
    EXPECT_TRUE(strollRect->horizontal());
    EXPECT_FALSE(strollRect->vertical());
    // The template gives the ScrollRect no content and no direction; both come from the list.
    EXPECT_EQ(strollRect->content(), row->GetComponent<engine::RectTransform>());
    EXPECT_EQ(view->content()->padding(), (engine::RectOffset{4, 6, 0, 0}));
    EXPECT_FLOAT_EQ(view->content()->spacing(), 8);

    view->AddItemToBottom(MakeRect("cell", nullptr, {.size = {120, 120}}));
    view->AddItemToBottom(MakeRect("cell", nullptr, {.size = {120, 120}}));
    // On a horizontal list the width is the length that grows: 10 of padding, 240 for the cells
    // and one gap of 8, so 258.
    EXPECT_FLOAT_EQ(row->GetComponent<engine::RectTransform>()->rect().width, 4 + 6 + 120 * 2 + 8);
}

}  // namespace
