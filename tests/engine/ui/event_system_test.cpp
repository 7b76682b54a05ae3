/*
 * Drives a pointer over small interfaces built in code and checks which objects are hit, in what
 * order, and which events they hear. The fixture's helpers place the pointer in canvas units and
 * run frames; the event system then finds the top-most object and sends press, click, hover and
 * drag events to it or to an ancestor that handles them. Listen turns those events into strings in
 * the shared gLog, so a test can compare the whole sequence at once. The list is cleared before
 * each test, and within a test wherever the earlier events no longer matter. Later tests add a
 * camera and labels standing in the world, which lie under the screen's elements.
 */
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIImage.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakePanel;
using testsupport::MakeRect;
using testsupport::RectLayout;

// Records every pointer event an object hears, as "name:event".
std::vector<std::string> gLog;
// Subscribes to eight kinds of events, so a missing one shows in the log as well as an extra one.
// The name is copied into each callback because the local string is gone when the event arrives.
// Clicks carry their count, as in "P:click2".
void Listen(GameObject* go) {
    auto* t = go->AddComponent<EventTrigger>();
    std::string n = go->name();
    t->onPointerDown.AddPermanent([n](PointerEventData&) { gLog.push_back(n + ":down"); });
    t->onPointerUp.AddPermanent([n](PointerEventData&) { gLog.push_back(n + ":up"); });
    t->onPointerClick.AddPermanent(
        [n](PointerEventData& e) { gLog.push_back(n + ":click" + std::to_string(e.clickCount)); });
    t->onPointerEnter.AddPermanent([n](PointerEventData&) { gLog.push_back(n + ":enter"); });
    t->onPointerExit.AddPermanent([n](PointerEventData&) { gLog.push_back(n + ":exit"); });
    t->onBeginDrag.AddPermanent([n](PointerEventData&) { gLog.push_back(n + ":begindrag"); });
    t->onDrag.AddPermanent([n](PointerEventData&) { gLog.push_back(n + ":drag"); });
    t->onEndDrag.AddPermanent([n](PointerEventData&) { gLog.push_back(n + ":enddrag"); });
}

// A 200 by 200 square in the middle of its parent. On the canvas it spans 440 to 640 across and
// 860 to 1060 up, around kMiddle.
const RectLayout kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}};
const Vector2 kMiddle{540, 960};

class EventSystemTest : public testsupport::UiFixture {
protected:
    // gLog is a global, so without the clear a test would begin with the events of the one before.
    void SetUp() override {
        UiFixture::SetUp();
        gLog.clear();
    }
    // Converts from canvas units to screen pixels before asking. The names come back in the order
    // of the hits, top-most first.
    std::vector<std::string> Names(Vector2 canvasPoint) {
        std::vector<std::string> out;
        for (GameObject* go : EventSystem::RaycastAll(Screen(canvasPoint)))
            out.push_back(go->name());
        return out;
    }
};

TEST_F(EventSystemTest, HitsTopMostFirstBySortOrderThenHierarchy) {
    GameObject* back = MakeCanvas("Back", 0);
    GameObject* front = MakeCanvas("Front", 5);
    MakePanel("FrontPanel", front, kCentre);
    GameObject* a = MakePanel("A", back, kCentre);
    MakePanel("AChild", a, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    MakePanel("B", back, kCentre);  // a later sibling draws over A and its child
    GameObject* label = MakeRect("NoGraphic", back, kCentre);  // nothing to hit
    (void)label;
    EXPECT_EQ(Names(kMiddle), (std::vector<std::string>{"FrontPanel", "B", "AChild", "A"}));
    EXPECT_TRUE(Names({10, 10}).empty());

    // -1 sorts below the 0 of Back, so the panel drops from first to last.
    front->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(Names(kMiddle).back(), "FrontPanel");

    // A canvas nested in A goes above everything once it sorts on its own.
    GameObject* popup = MakeRect("Popup", a, kCentre);
    auto* nested = popup->AddComponent<Canvas>();
    nested->SetSortingOrder(10);
    MakePanel("PopupPanel", popup, kCentre);
    // The order is now B, PopupPanel, AChild, A, FrontPanel: the popup is A's later child but
    // still below A's sibling B. Its sorting order of 10 has no effect until the override is
    // switched on.
    EXPECT_EQ(Names(kMiddle)[1], "PopupPanel") << "in hierarchy order without its own sorting";
    nested->SetOverrideSorting(true);
    EXPECT_EQ(Names(kMiddle).front(), "PopupPanel");
}

TEST_F(EventSystemTest, SkipsInactiveNonTargetsGroupsThatLetThroughAndMaskedParts) {
    GameObject* canvas = MakeCanvas();
    GameObject* bottom = MakePanel("Bottom", canvas, kCentre);
    GameObject* inactive = MakePanel("Inactive", canvas, kCentre);
    inactive->SetActive(false);
    GameObject* decoration = MakePanel("Decoration", canvas, kCentre);
    decoration->GetComponent<UIImage>()->SetRaycastTarget(false);
    GameObject* ghost = MakeRect("GhostGroup", canvas, kCentre);
    // The setting is on the group, while the panel that must be let through is its child.
    ghost->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    MakePanel("InGhost", ghost, kCentre);
    // A small mask: its wide child is hit only inside the mask.
    GameObject* mask =
        MakeRect("Mask", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0}});
    mask->AddComponent<RectMask2D>();
    MakePanel("Masked", mask, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0}});
    EXPECT_EQ(Names(kMiddle), (std::vector<std::string>{"Masked", "Bottom"}));
    // x = 620 is still inside the 440 to 640 of both Masked and Bottom, but outside the mask,
    // which spans 515 to 565.
    EXPECT_EQ(Names(kMiddle + Vector2(80, 0)), (std::vector<std::string>{"Bottom"}));
    (void)bottom;

    // "Over the interface" follows the same rules, and combines with the ImGui overlay's check.
    ImGuiLayer::InitHeadless();
    // Before the pointer has been placed, both ways of asking must agree for wherever it happens
    // to be.
    EXPECT_TRUE(Input::IsPointerOverUI() == EventSystem::IsPointerOverUI(Input::pointerPosition()));
    MoveTo(kMiddle);
    EXPECT_TRUE(Input::IsPointerOverUI());
    MoveTo({10, 10});
    EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(EventSystemTest, ClickIsDownAndUpOnTheSameObject) {
    GameObject* canvas = MakeCanvas();
    GameObject* left = MakePanel("Left", canvas,
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {-100, 0}});
    GameObject* right = MakePanel("Right", canvas,
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {100, 0}});
    Listen(left);
    Listen(right);
    // The centres of the two panels, 200 units apart, with a gap from 490 to 590 between them.
    const Vector2 l = kMiddle + Vector2(-100, 0), r = kMiddle + Vector2(100, 0);

    ClickAt(l);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"Left:enter", "Left:down", "Left:up", "Left:click1"}));

    gLog.clear();
    // The way from one panel to the other would otherwise begin a drag, which ends the press early
    // and would hide what is tested here.
    EventSystem::SetDragThreshold(1e6f);  // no drag: this is about where the release lands
    PressAt(l);
    ReleaseAt(r);
    // The threshold belongs to the event system and not to this test, so it has to be put back for
    // the tests that follow.
    EventSystem::SetDragThreshold(10);
    // There is no "Left:enter" because the pointer was already there after the first click. The
    // release is reported to the pressed object, not to the one under the pointer, and no click
    // follows.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Left:down", "Left:exit", "Right:enter", "Left:up"}));
}

TEST_F(EventSystemTest, ChildWithoutHandlersPassesEventsToItsParent) {
    GameObject* canvas = MakeCanvas();
    GameObject* button = MakePanel("Button", canvas, kCentre);
    auto* b = button->AddComponent<Button>();
    // Drawn over the button and hit first at the middle, but without a handler of its own, so the
    // press goes up to the button.
    MakePanel("Icon", button, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {0, 0}});
    int clicks = 0;
    b->onClick().AddPermanent([&] { ++clicks; });
    PressAt(kMiddle);
    EXPECT_TRUE(b->isPressed());
    // Ten frames of 1/60 s are about 0.17 s, enough for the fade to end on the exact colour.
    RunFrames(10);  // the tint fades in over 0.1 s
    EXPECT_EQ(button->GetComponent<UIImage>()->tint(), b->colors().pressed) << "tint on press";
    ReleaseAt(kMiddle);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->isPressed());
}

// The press look sinks the button and springs it back past its size, then gives the transform
// back exactly: layouts and tweens that own the scale see no trace of a press.
TEST_F(EventSystemTest, AHeldButtonSinksAndSpringsBackToItsOwnScale) {
    GameObject* canvas = MakeCanvas();
    GameObject* button = MakePanel("Button", canvas, kCentre);
    auto* b = button->AddComponent<Button>();
    // A scale other than 1 tells a press that multiplies the button's scale from one that
    // overwrites it.
    button->transform()->SetLocalScale(Vector3(2));
    PressAt(kMiddle);
    RunFrames(10);
    EXPECT_NEAR(button->transform()->localScale().x, 2 * b->pressScale(), 1e-4f);
    ReleaseAt(kMiddle);
    float largest = 0;
    // The swell lasts just a few frames, so the largest value is collected over half a second. By
    // the end of that time the spring must be at rest.
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        largest = std::max(largest, button->transform()->localScale().x);
    }
    EXPECT_GT(largest, 2.f) << "it swells a little past its size";
    // Exact, without a tolerance: a remainder of the animation would add up over many presses.
    EXPECT_EQ(button->transform()->localScale(), Vector3(2));
    // Hidden mid-press, it is given back its size at once.
    PressAt(kMiddle);
    // Three frames are 0.05 s, in the middle of sinking. No frame runs between hiding and the
    // check, so the scale must be restored by the hiding itself.
    RunFrames(3);
    button->SetActive(false);
    EXPECT_EQ(button->transform()->localScale(), Vector3(2));
}

TEST_F(EventSystemTest, SecondQuickClickCountsAsDouble) {
    GameObject* canvas = MakeCanvas();
    GameObject* p = MakePanel("P", canvas, kCentre);
    Listen(p);
    ClickAt(kMiddle);
    ClickAt(kMiddle);  // 4 frames of 1/60 s in all: inside the double-click time
    RunFrames(30);     // half a second later
    ClickAt(kMiddle);
    std::vector<std::string> clicks;
    for (auto& e : gLog)
        if (e.find(":click") != std::string::npos) clicks.push_back(e);
    // The long pause starts the count again, so the third click is a first one and not a triple.
    EXPECT_EQ(clicks, (std::vector<std::string>{"P:click1", "P:click2", "P:click1"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndTakesThePointerFromThePress) {
    GameObject* canvas = MakeCanvas();
    GameObject* list = MakePanel("List", canvas, kCentre);
    // Same size and centre as the list, so the row covers it completely and takes the press. The
    // drag has to find its way up to the list.
    GameObject* row = MakePanel("Row", list, kCentre);
    Listen(list);  // the list handles drags, the row only presses and clicks
    auto* rowTrigger = row->AddComponent<Button>();
    int clicks = 0;
    rowTrigger->onClick().AddPermanent([&] { ++clicks; });

    PressAt(kMiddle);
    MoveTo(kMiddle + Vector2(0, 2));  // 1 screen pixel: below the 10 px threshold
    // Hovering over the row counts as being inside the list too, which is why the list hears
    // "enter". It hears no "down", as the row's button takes that.
    EXPECT_EQ(gLog, (std::vector<std::string>{"List:enter"}));
    EXPECT_TRUE(rowTrigger->isPressed());
    // 40 canvas units are 20 pixels, past the threshold of 10. This one move gives both
    // "begindrag" and the first "drag"; the next move gives the second.
    MoveTo(kMiddle + Vector2(0, 40));
    MoveTo(kMiddle + Vector2(0, 60));
    ReleaseAt(kMiddle + Vector2(0, 60));
    EXPECT_EQ(gLog, (std::vector<std::string>{"List:enter", "List:begindrag", "List:drag",
                                              "List:drag", "List:enddrag"}));
    EXPECT_FALSE(rowTrigger->isPressed()) << "the drag released the row's press";
    // The pointer comes up over the same row it went down on, but the drag has already cancelled
    // the click.
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, GroupsMultiplyOpacityAndTurnOffInteraction) {
    GameObject* canvas = MakeCanvas();
    GameObject* outer = MakeRect("Outer", canvas, kCentre);
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* inner = MakeRect("Inner", outer, kCentre);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->SetAlpha(0.5f);
    GameObject* button = MakePanel("Button", inner, kCentre);
    auto* b = button->AddComponent<Button>();
    int clicks = 0;
    b->onClick().AddPermanent([&] { ++clicks; });

    auto alphaOf = [](GameObject* go) {
        // The walk is held in a variable so that its elements stay alive during the loop.
        auto walk = WalkCanvases(false);
        for (const UIElement& e : *walk)
            if (e.gameObject == go) return e.alpha;
        // -1 cannot be an opacity, so a button missing from the walk is not mistaken for a
        // transparent one.
        return -1.f;
    };
    // 0.5 * 0.5 = 0.25, found both by the walk and by asking for the object directly. Once the
    // inner group ignores its parents, its own 0.5 is left.
    EXPECT_FLOAT_EQ(alphaOf(button), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(button), 0.25f);
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(alphaOf(button), 0.5f);
    innerGroup->SetIgnoreParentGroups(false);

    // The switch is on the outer group, two levels above the button. The button's own setting
    // stays on, yet its state becomes Disabled and the click is not counted.
    outer->GetComponent<CanvasGroup>()->SetInteractable(false);
    ClickAt(kMiddle);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->state(), Button::State::Disabled);
    outer->GetComponent<CanvasGroup>()->SetInteractable(true);
    ClickAt(kMiddle);
    EXPECT_EQ(clicks, 1);
    // The other way round: the groups allow it and the button itself refuses, so the count stays
    // at 1.
    b->SetInteractable(false);
    ClickAt(kMiddle);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

TEST_F(EventSystemTest, WorldSpaceCanvasesSitAtTheirObjectSizedByDistanceUnderTheScreenOnes) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag(Camera::MainCameraTag);
    cameraObject->AddComponent<Camera>();  // at the origin looking along +z, 60 degrees high
    GameObject* label = testsupport::MakeRect(
        "Label", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    label->transform()->SetPosition({0, 0, 10});
    auto* canvas = label->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetWorldScale(0.01f);
    GameObject* back =
        testsupport::MakePanel("Back", label, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});

    // 10 units away the screen is 2 * 10 * tan(30°) units high: 1920 canvas units.
    float unitsPerLabelUnit = 0.01f * 1920 / (20 * std::tan(30 * math::Deg2Rad));
    // The factor above is 19.2 / 11.547, about 1.663, so the label's 200 units become about 332.6
    // canvas units. Back stretches over the whole label and therefore has the same rectangle.
    Rect r = back->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(r.center().x, 540, 0.05f);
    EXPECT_NEAR(r.center().y, 960, 0.05f);
    EXPECT_NEAR(r.width, 200 * unitsPerLabelUnit, 0.05f);
    EXPECT_EQ(Names(kMiddle), (std::vector<std::string>{"Back"}));

    // Screen canvases draw (and are hit) above the world's labels.
    GameObject* screen = MakeCanvas("Screen");
    MakePanel("Hud", screen, kCentre);
    EXPECT_EQ(Names(kMiddle), (std::vector<std::string>{"Hud", "Back"}));
    // Projected without regard to its sign, a depth of -10 would put the label on the middle of
    // the screen again, so this position shows that the depth is checked.
    label->transform()->SetPosition({0, 0, -10});  // behind the camera: not there at all
    EXPECT_EQ(Names(kMiddle), (std::vector<std::string>{"Hud"}));
}

// A still pointer over no screen element hears a label that moves under it, and stops hearing
// it when the label moves away; over a screen element, labels below never matter.
TEST_F(EventSystemTest, ALabelMovingUnderAStillPointerIsEnteredAndLeft) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag(Camera::MainCameraTag);
    cameraObject->AddComponent<Camera>();
    GameObject* label = testsupport::MakeRect(
        "Label", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
    // At this distance one world unit is about 166 canvas units, so x = 5 puts the label's centre
    // near 1371, beyond the canvas's right edge at 1080.
    label->transform()->SetPosition({5, 0, 10});
    label->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    GameObject* back =
        testsupport::MakePanel("Back", label, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Listen(back);
    GameObject* screen = MakeCanvas("Screen");
    // Anchored at the top left corner, it covers 0 to 200 across and 1720 to 1920 up, well away
    // from the middle.
    GameObject* hud = MakePanel("Hud", screen, {{0, 1}, {0, 1}, {0, 1}, {200, 200}, {0, 0}});
    Listen(hud);
    MoveTo(kMiddle);
    EXPECT_TRUE(gLog.empty());
    label->transform()->SetPosition({0, 0, 10});
    // The pointer does not move here; running a frame is enough for the event system to notice
    // what has come under it.
    RunFrames(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Back:enter"}));
    label->transform()->SetPosition({5, 0, 10});
    RunFrames(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Back:enter", "Back:exit"}));

    gLog.clear();
    MoveTo({100, 1820});                                   // over the screen's element
    // -2.65 * 166.3 and 5.17 * 166.3 are about -441 and 860 canvas units from the middle, which
    // puts the label's centre near (99, 1820), right under the pointer.
    label->transform()->SetPosition({-2.65f, 5.17f, 10});  // and a label under it
    RunFrames(1);
    // Makes sure that the label really lies under the pointer. Without that, its silence in the
    // log would prove nothing.
    ASSERT_EQ(Names({100, 1820}), (std::vector<std::string>{"Hud", "Back"}));
    EXPECT_EQ(gLog, (std::vector<std::string>{"Hud:enter"}));
}

}  // namespace
