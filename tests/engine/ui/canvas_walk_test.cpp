// The interface walk hands out its last result while nothing changed; every kind of change that
// moves, sizes, shows or hides an element must make the next walk see it.
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/LayoutGroup.h"
#include "support/UiBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakePanel;
using testsupport::MakeRect;

// A copy of what one walk said about one object. The default, with `found` false, stands for an
// object that is not in the walk.
struct Seen {
    Rect rect;
    float alpha = 0;
    bool found = false;
};

// Compares the pointer without following it, so it may also be asked for an object that has been
// destroyed.
Seen Find(const std::vector<UIElement>& elements, const GameObject* go) {
    for (const UIElement& e : elements)
        if (e.gameObject == go) return {e.frame.CanvasRect(), e.alpha, true};
    return {};
}

class CanvasWalkTest : public testsupport::UiFixture {};

TEST_F(CanvasWalkTest, AWalkWithNothingChangedIsTheLastOne) {
    GameObject* canvas = MakeCanvas();
    GameObject* list =
        MakeRect("list", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}});
    list->AddComponent<VerticalLayoutGroup>();
    MakePanel("a", list);
    MakePanel("b", list);
    // The first walk moves the rows into place, which is itself a change; only from the second
    // walk on can a result be kept.
    auto first = WalkCanvases(true);   // lays the rows out
    auto second = WalkCanvases(true);  // finds them in place
    // This compares the returned handles, so it demands the very same result and not just equal
    // contents. The flag makes no difference once nothing is left to lay out.
    EXPECT_EQ(WalkCanvases(true), second) << "nothing changed since a walk that moved nothing";
    EXPECT_EQ(WalkCanvases(false), second);
    EXPECT_EQ(first->size(), second->size());
}

// Piles, robots' bodies and effects come and go in the world all the time; unless they hold an
// element or lie under one, the interface is as it was.
TEST_F(CanvasWalkTest, ObjectsAwayFromTheInterfaceComeAndGoWithoutANewWalk) {
    GameObject* canvas = MakeCanvas();
    MakePanel("panel", canvas);
    GameObject* pile = GameObject::Create("pile");
    GameObject::Create("coin", pile->transform());
    GameObject* pool = GameObject::Create("pool");
    // Holder is a plain object with a canvas below it, so switching it off has to matter although
    // it is no element itself.
    GameObject* holder = GameObject::Create("holder");
    GameObject* held = MakeCanvas();
    held->transform()->SetParent(holder->transform());
    MakePanel("heldPanel", held);
    // The first of the two walks settles the layout, so that `kept` is a result which a further
    // walk may return again.
    WalkCanvases(true);
    auto kept = WalkCanvases(true);
    // Hide, move to another parent, show: the steps of returning an object to a pool and taking it
    // out again, none of which touches an element.
    pile->SetActive(false);
    pile->transform()->SetParent(pool->transform());
    pile->SetActive(true);
    EXPECT_EQ(WalkCanvases(true), kept) << "a pile with nothing of the interface in it";
    holder->SetActive(false);
    auto hidden = WalkCanvases(true);
    EXPECT_NE(hidden, kept) << "a plain object holding a canvas";
    EXPECT_LT(hidden->size(), kept->size());
    // The pile brings no element along, but from now on it lies under a canvas, and that alone
    // must end the kept walk.
    pile->transform()->SetParent(canvas->transform());
    EXPECT_NE(WalkCanvases(true), hidden) << "an object that comes under a canvas";
}

// Run with and without a label in the world: labels are walked every time while the screen's
// part is kept, and the screen's changes must show either way.
class CanvasWalkChanges : public CanvasWalkTest, public testing::WithParamInterface<bool> {};

TEST_P(CanvasWalkChanges, EveryKindOfChangeShowsInTheNextWalk) {
    // The label needs a camera tagged as the main one to be placed on the screen. At z = 10 it
    // stands in front of a camera left at the origin.
    if (GetParam()) {
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->SetTag(Camera::MainCameraTag);
        cameraObject->AddComponent<Camera>();
        GameObject* label = MakeRect("Label", nullptr);
        label->transform()->SetPosition({0, 0, 10});
        label->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
        MakePanel("LabelBack", label);
    }
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakePanel("panel", canvas);
    // Sits between the panel and `inner` without being an element with a size of its own, so
    // changes must pass through it to reach `inner`.
    GameObject* plain = GameObject::Create("plain", panel->transform());  // fills its parent
    GameObject* inner = MakePanel("inner", plain);
    // The group is on the panel, two levels above `inner`, which is the object watched when it
    // fades.
    auto* group = panel->AddComponent<CanvasGroup>();
    struct Case {
        const char* what;
        std::function<void()> change;
        GameObject* watched;
    };
    // The cases run in this order on the same objects and build on each other: "shown again" needs
    // "hidden" before it, and "destroyed" must stay last. Moving `inner` to the canvas also takes
    // it out of the group faded to 0.5.
    const std::vector<Case> cases = {
        {"moved through its transform",
         [&] {
             panel->transform()->SetLocalPosition({30, 40, 0});
         },
         panel},
        {"resized",
         [&] {
             panel->GetComponent<RectTransform>()->SetSizeDelta({300, 50});
         },
         panel},
        {"re-anchored",
         [&] {
             panel->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
         },
         panel},
        {"a plain parent scaled",
         [&] {
             plain->transform()->SetLocalScale({2, 2, 1});
         },
         inner},
        {"faded by its group", [&] { group->SetAlpha(0.5f); }, inner},
        {"hidden", [&] { inner->SetActive(false); }, inner},
        {"shown again", [&] { inner->SetActive(true); }, inner},
        {"moved to another parent", [&] { inner->transform()->SetParent(canvas->transform()); },
         inner},
        {"destroyed", [&] { Destroy(inner); }, inner},
    };
    for (const Case& c : cases) {
        // Walking twice leaves no layout work pending, so a new result after the change is due to
        // the change.
        WalkCanvases(true);
        auto before = WalkCanvases(true);
        // Taken before the change, as a copy, so it still describes the old state afterwards.
        Seen was = Find(*before, c.watched);
        c.change();
        auto after = WalkCanvases(true);
        Seen now = Find(*after, c.watched);
        EXPECT_NE(after, before) << c.what;
        // A new handle alone would also come from walking for no reason. The watched object has to
        // differ in presence, opacity or rectangle.
        EXPECT_TRUE(now.found != was.found || now.alpha != was.alpha || !(now.rect == was.rect))
            << c.what;
        EXPECT_EQ(after->size(), WalkCanvases(true)->size()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAWorldLabel, CanvasWalkChanges, testing::Bool());

// Order counts, since it decides what is drawn and hit on top. Rectangles and opacity are compared
// exactly, without a tolerance, so a kept label may not drift from a fresh calculation.
bool SameWalk(const std::vector<UIElement>& a, const std::vector<UIElement>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].gameObject != b[i].gameObject ||
            !(a[i].frame.CanvasRect() == b[i].frame.CanvasRect()) || a[i].alpha != b[i].alpha ||
            a[i].sortingOrder != b[i].sortingOrder)
            return false;
    return true;
}

// Labels ride on objects that move every frame (robots) under a camera that follows the player:
// what a walk keeps of them must always be what a walk from scratch finds.
TEST_F(CanvasWalkTest, KeptLabelsAreWhatAFreshWalkFinds) {
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag(Camera::MainCameraTag);
    cameraObject->AddComponent<Camera>();
    // With `target` false the label gets a child without a graphic, so it shows up in the full
    // walk but offers the pointer nothing to hit. SetParent comes before SetLocalPosition, which
    // makes `at` an offset from the parent.
    auto label = [](const char* name, Transform* parent, Vector3 at, bool target = true) {
        GameObject* go =
            MakeRect(name, nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}});
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(at);
        go->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
        if (target)
            MakePanel(std::string(name) + "Back", go);
        else
            MakeRect(std::string(name) + "Fill", go);  // nothing the pointer can hit
        return go;
    };
    // Two labels ride on the robot, one of them not hittable, and a third stands on its own. One
    // move of the robot must therefore update two labels and leave the third alone.
    GameObject* robot = GameObject::Create("Robot");
    robot->transform()->SetPosition({1, 0, 10});
    label("RobotBar", robot->transform(), {0, 1, 0});
    label("RobotTag", robot->transform(), {0, 2, 0}, false);
    GameObject* sign = label("FloorSign", nullptr, {-1, 0, 12});
    MakePanel("Hud", MakeCanvas());

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // These steps also add up. In depth the robot goes from 10 to 8 and then to 14 while the sign
    // stays at 12, so the order of the labels is put to the test as well as their place.
    const std::vector<Case> cases = {
        {"the object a label rides on moved",
         [&] {
             robot->transform()->SetPosition({2, 0, 8});
         }},
        {"it moved in front of the other",
         [&] {
             robot->transform()->SetPosition({-1, 0, 14});
         }},
        {"the camera moved",
         [&] {
             cameraObject->transform()->SetPosition({0, 1, -2});
         }},
        {"the camera turned",
         [&] { cameraObject->transform()->SetRotation(glm::angleAxis(0.1f, Vector3(0, 1, 0))); }},
        {"a label went behind the camera",
         [&] {
             sign->transform()->SetPosition({0, 0, -5});
         }},
        {"and came back",
         [&] {
             sign->transform()->SetPosition({0, 0, 5});
         }},
        {"a label's object was hidden", [&] { robot->SetActive(false); }},
        {"nothing at all", [] {}},
    };
    for (const Case& c : cases) {
        WalkCanvases(true);
        c.change();
        WalkWorldCanvasesForPointer();  // may leave the tag where it was: the next walk may not
        auto kept = WalkCanvases(true);
        auto screen = WalkScreenCanvases(true);
        auto world = WalkWorldCanvases(true);
        // Everything to be compared must be fetched above this line; walks after it start from
        // nothing.
        InterfaceChanges::Raise();  // throws away everything kept
        auto fresh = WalkCanvases(true);
        EXPECT_TRUE(SameWalk(*kept, *fresh)) << c.what;
        // Labels come first and the screen's elements last, the order in which they are drawn, so
        // the two partial walks joined this way must equal the full one.
        std::vector<UIElement> parts(world->begin(), world->end());
        parts.insert(parts.end(), screen->begin(), screen->end());
        EXPECT_TRUE(SameWalk(parts, *fresh)) << c.what << ": the labels, then the screen";
    }
    EXPECT_EQ(WalkCanvases(true), WalkCanvases(true)) << "nothing moved: the same walk";
    // The sign's new place changes the world's part alone, so the screen's part has to come back
    // as the same handle.
    auto screen = WalkScreenCanvases(true);
    sign->transform()->SetPosition({0.5f, 0, 6});
    EXPECT_EQ(WalkScreenCanvases(true), screen) << "a label's move is none of the screen's";
}

}  // namespace
