/*
 * Tests the life of windows from template to teardown: creation on first request, opening,
 * layering, masks, groups, animations, closing and destruction. The fixture writes JSON templates
 * into a temporary asset root, and the manager builds windows from them by key. Recording windows
 * append each hook to a shared list, so a test can check the order of calls as well as the final
 * state. The UI root has to exist before a window opens, since its canvases become the windows'
 * parents.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/Send.h"
#include "framework/ui/BaseWindowWrapper.h"
#include "framework/ui/UIRootTwoD.h"
#include "framework/ui/WindowMgr.h"
#include "support/AssetFixture.h"
#include "support/UiBuilder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vornex::UI;

namespace {

// The windows are built by the manager from templates, so they share one log instead of being
// handed one. SetUp() empties it for each test.
std::vector<std::string> gHooks;

// A window that writes every hook it runs, and counts a bus message while it listens.
template <class T>
class RecordingWindow : public BaseWindowWrapper<T> {
public:
    int coinMessages = 0;
    void InitCtrl() override { Note("InitCtrl"); }
    void OnPreOpen() override { Note("OnPreOpen"); }
    void OnOpen() override { Note("OnOpen"); }
    void OnPreClose() override { Note("OnPreClose"); }
    // Unlike the other hooks here, this one also runs the base version, after its note has been
    // written.
    void OnClose() override {
        Note("OnClose");
        BaseWindow::OnClose();
    }
    void InitMsg() override {
        Note("InitMsg");
        // ClearMsg() has to pass the same object and method as here, since that pair tells the bus
        // which listener to drop.
        Send::RegisterMsg(SendType::CoinChange, {this, &RecordingWindow::OnCoin});
    }
    void ClearMsg() override {
        Note("ClearMsg");
        Send::UnregisterMsg(SendType::CoinChange, {this, &RecordingWindow::OnCoin});
    }
    void OnCoin(const MsgPayload&) { ++coinMessages; }

private:
    // Entries read like "WinA.OnOpen". The this-> is needed because the base class depends on T,
    // so the name would not be looked up there without it.
    void Note(const char* hook) { gHooks.push_back(this->WindowKey() + "." + hook); }
};

// Each window needs a type of its own: its name is the key in the manager, the script component in
// the template and part of the template's path.
class WinA final : public RecordingWindow<WinA> {
    GS_COMPONENT(WinA)
};
class WinB final : public RecordingWindow<WinB> {
    GS_COMPONENT(WinB)
};
class WinC final : public RecordingWindow<WinC> {
    GS_COMPONENT(WinC)
};

// What a test can vary in a window template. The defaults give a plain window that opens and
// closes without animation. Tests set fields by name, and C++ requires those names to follow the
// order of declaration here.
struct Info {
    std::string windowType = "Normal";
    std::string openAnim = "None";
    std::string closeAnim = "None";
    float animTime = 0.25f;
    bool closeOnEmpty = false;
    bool mask = false;
    // Windows left at 0 do not close each other; a shared value such as 2 makes them exclusive.
    int group = 0;
    // Positions are kept as JSON text because they are pasted into the template as they are.
    std::string defaultPos = "[0, 0, 0]";
    std::string openPos = "[0, 0, 0]";
};

class WindowMgrTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::App::Enable(engine::EngineSystem::Tweens);
        // Registration comes before any template is loaded, since the templates refer to
        // components, including the three windows, by name.
        engine::RegisterEngineComponents();
        engine::ComponentRegistry::Register<WindowInfo>();
        engine::ComponentRegistry::Register<WinA>();
        engine::ComponentRegistry::Register<WinB>();
        engine::ComponentRegistry::Register<WinC>();
        gHooks.clear();
        root = UIRootTwoD::Create();
        assets.Write("ui/Prefab/WindowMask.json", R"({"name": "WindowMask", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#00000080"}]})");
        // An invisible button, 4000 on each side, so that it reaches past the edges of the screen
        // and catches taps anywhere around a window.
        assets.Write("ui/Prefab/WindowClose.json", R"({"name": "WindowClose", "components": [
            {"type": "RectTransform", "sizeDelta": [4000, 4000]},
            {"type": "Image", "color": "#00000000"}, {"type": "Button"}]})");
    }

    // A stretched, see-through window root with a 400 x 400 panel in the middle of the screen.
    void WriteWindow(const std::string& key, const Info& info = {}) {
        // The key is used three times: in the file name, as the root's name and as the type of the
        // window script. Doubled braces are literal ones for fmt, and its true and false for a
        // bool are valid JSON as they stand.
        assets.Write(
            "ui/Win_" + key + ".json",
            fmt::format(R"({{
          "name": "{0}",
          "components": [
            {{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {{"type": "WindowInfo", "windowType": "{1}", "openAnimType": "{2}", "closeAnimType": "{3}",
              "animTime": {4}, "closeOnEmpty": {5}, "mask": {6}, "group": {7},
              "defaultPos": {8}, "openPos": {9}}},
            {{"type": "{0}"}}
          ],
          "children": [{{"name": "Panel", "components": [
            {{"type": "RectTransform", "sizeDelta": [400, 400]}}, {{"type": "Image"}}]}}]
        }})",
                        key, info.windowType, info.openAnim, info.closeAnim, info.animTime,
                        info.closeOnEmpty, info.mask, info.group, info.defaultPos, info.openPos));
    }

    static WindowMgr& mgr() { return WindowMgr::Instance(); }

    gs::test::TempAssetRoot assets;
    UIRootTwoD* root = nullptr;
};

TEST_F(WindowMgrTest, HooksRunInOrderAndMessagesAreHeardOnlyWhileOpen) {
    WriteWindow("WinA");
    // Asking for the instance is enough to build the window, without opening it.
    WinA* a = WinA::Instance();
    ASSERT_TRUE(a);
    EXPECT_EQ(gHooks, std::vector<std::string>{"WinA.InitCtrl"}) << "created hidden, not opened";
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->gameObject()->name(), "Win_WinA");

    mgr().OpenWindow<WinA>();
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Send::SendMsg(SendType::CoinChange);
    mgr().CloseWindow<WinA>();
    // Sent after the close, so it must not be counted; only the message sent while the window was
    // open is.
    Send::SendMsg(SendType::CoinChange);

    // The window starts listening before OnOpen and stops before OnPreClose, so a window that is
    // on its way out no longer receives messages.
    const std::vector<std::string> expected{"WinA.InitCtrl", "WinA.OnPreOpen", "WinA.InitMsg",
                                            "WinA.OnOpen",   "WinA.ClearMsg",  "WinA.OnPreClose",
                                            "WinA.OnClose"};
    EXPECT_EQ(gHooks, expected);
    EXPECT_EQ(a->coinMessages, 1);
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::CoinChange), 0u);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(mgr().OpenCount(), 0);
}

TEST_F(WindowMgrTest, AWindowDestroyedWhileOpenLeavesTheBus) {
    WriteWindow("WinA");
    mgr().OpenWindow<WinA>();
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::CoinChange), 1u);
    // This bypasses CloseWindow(), so the listener has to be dropped by the window's own teardown.
    // Otherwise the bus would be left calling into a freed object.
    engine::DestroyImmediate(WinA::Instance()->gameObject());
    EXPECT_EQ(Send::Instance().ListenerCount(SendType::CoinChange), 0u);
    Send::SendMsg(SendType::CoinChange);  // reaches nobody, and nothing freed
}

TEST_F(WindowMgrTest, OpeningAnOpenWindowChangesNothingAndReopeningReusesTheHiddenOne) {
    WriteWindow("WinA");
    WriteWindow("WinB");
    mgr().OpenWindow<WinA>();
    mgr().OpenWindow<WinB>();
    BaseWindow* a = mgr().GetWindow("WinA");
    const int index = a->transform()->GetSiblingIndex();
    // Emptied here so that the checks below see only what a repeated open and a reopening add.
    gHooks.clear();

    mgr().OpenWindow<WinA>();
    EXPECT_TRUE(gHooks.empty());
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"WinA", "WinB"}));
    EXPECT_EQ(a->transform()->GetSiblingIndex(), index) << "not brought to the front";

    mgr().CloseWindow<WinA>();
    mgr().OpenWindow<WinA>();
    EXPECT_EQ(mgr().GetWindow("WinA"), a);
    EXPECT_EQ(WinA::Instance(), a);
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "WinA.InitCtrl"), 0) << "created once";
    // Reopening puts the window at the end of the list and in front of its siblings, unlike
    // opening one that is already open.
    EXPECT_EQ(mgr().openList, (std::vector<std::string>{"WinB", "WinA"}));
    EXPECT_GT(a->transform()->GetSiblingIndex(),
              mgr().GetWindow("WinB")->transform()->GetSiblingIndex());
}

TEST_F(WindowMgrTest, ClosingAWindowThatIsNotOpenOnlyCreatesItHidden) {
    WriteWindow("WinA");
    // Closing looks the window up first, and the lookup builds it when needed. As it was not open,
    // none of the close hooks run.
    mgr().CloseWindow<WinA>();
    ASSERT_TRUE(mgr().allList.count("WinA"));
    EXPECT_FALSE(mgr().GetWindow("WinA")->gameObject()->activeSelf());
    EXPECT_EQ(gHooks, std::vector<std::string>{"WinA.InitCtrl"});
}

TEST_F(WindowMgrTest, WindowsLandOnTheirLayersWhichDrawInOrder) {
    WriteWindow("WinA", {.windowType = "Normal"});
    WriteWindow("WinB", {.windowType = "Modal"});
    WriteWindow("WinC", {.windowType = "System"});
    // Opened from the top layer down, so the order checked below cannot simply follow from the
    // order of opening.
    mgr().OpenWindow<WinC>();
    mgr().OpenWindow<WinB>();
    mgr().OpenWindow<WinA>();
    EXPECT_EQ(WinA::Instance()->transform()->parent(), root->normalCanvas->transform());
    EXPECT_EQ(WinB::Instance()->transform()->parent(), root->modalCanvas->transform());
    EXPECT_EQ(WinC::Instance()->transform()->parent(), root->systemCanvas->transform());
    EXPECT_LT(root->normalCanvas->sortingOrder(), root->modalCanvas->sortingOrder());
    EXPECT_LT(root->modalCanvas->sortingOrder(), root->tipCanvas->sortingOrder());
    EXPECT_LT(root->tipCanvas->sortingOrder(), root->systemCanvas->sortingOrder());
}

TEST_F(WindowMgrTest, MasksSitRightBehindTheirWindowAndReturnToThePool) {
    for (const char* key : {"WinA", "WinB", "WinC"})
        WriteWindow(key, {.windowType = "Modal", .mask = true});
    mgr().OpenWindow<WinA>();
    mgr().OpenWindow<WinB>();
    BaseWindow* a = WinA::Instance();
    BaseWindow* b = WinB::Instance();
    ASSERT_TRUE(a->mask && b->mask);
    EXPECT_NE(a->mask, b->mask);
    for (BaseWindow* w : {a, b}) {
        engine::GameObject* m = w->mask->ItemGO();
        EXPECT_EQ(m->name(), "Mask");
        EXPECT_EQ(m->transform()->parent(), w->transform()->parent());
        // The mask is the sibling just before its window, so it covers what was opened earlier but
        // not the window itself. Here the layer reads mask, WinA, mask, WinB.
        EXPECT_EQ(m->transform()->GetSiblingIndex() + 1, w->transform()->GetSiblingIndex());
        EXPECT_EQ(w->mask->State(), UIMaskState::Use);
    }

    // A copy of the handle, because closing clears the window's own while the mask stays in the
    // pool.
    auto firstMask = a->mask;
    mgr().CloseWindow<WinA>();
    EXPECT_FALSE(a->mask);
    EXPECT_EQ(firstMask->State(), UIMaskState::None);
    EXPECT_FALSE(firstMask->ItemGO()->activeSelf());

    mgr().OpenWindow<WinC>();
    EXPECT_EQ(WinC::Instance()->mask, firstMask) << "the first free mask is reused";
    // Three windows were opened with a mask, yet two masks were enough.
    EXPECT_EQ(mgr().maskItemViewList.size(), 2u);
    // A reused mask has to be moved: its old place was behind WinA, below WinB, and now it belongs
    // right behind WinC.
    EXPECT_EQ(firstMask->ItemGO()->transform()->GetSiblingIndex() + 1,
              WinC::Instance()->transform()->GetSiblingIndex());
}

TEST_F(WindowMgrTest, ATapOutsideThePanelClosesACloseOnEmptyWindowButATapInsideDoesNot) {
    WriteWindow("WinA", {.windowType = "Modal", .closeOnEmpty = true});
    mgr().OpenWindow<WinA>();
    BaseWindow* a = WinA::Instance();
    ASSERT_TRUE(a->emptyClose);
    EXPECT_EQ(a->emptyClose->name(), "EmptyClose");
    // As the first child it is drawn before the content, so a tap on the panel meets the panel's
    // image and not this button.
    EXPECT_EQ(a->emptyClose->transform()->GetSiblingIndex(), 0) << "behind the window's content";

    // The panel covers 340 to 740 across and 760 to 1160 in height, which holds this point but not
    // (100, 100).
    ClickAt({540, 960});  // the panel in the middle
    EXPECT_TRUE(a->hasOpen);
    ClickAt({100, 100});  // the empty corner
    EXPECT_FALSE(a->hasOpen);
    EXPECT_EQ(mgr().OpenCount(), 0);
}

TEST_F(WindowMgrTest, OpeningAGroupedWindowClosesTheOthersOfItsGroup) {
    for (const char* key : {"WinA", "WinB", "WinC"}) WriteWindow(key, {.group = 2});
    // None of the windows is closed by hand: each opening closes the group's window before it, so
    // only the last stays open.
    mgr().OpenWindow<WinA>();
    mgr().OpenWindow<WinB>();
    mgr().OpenWindow<WinC>();
    EXPECT_EQ(mgr().openList, std::vector<std::string>{"WinC"});
    EXPECT_FALSE(WinA::Instance()->hasOpen);
    EXPECT_FALSE(WinB::Instance()->hasOpen);
}

TEST_F(WindowMgrTest, AnimationsTakeTheirTimeInRealSecondsEvenWithTheGamePaused) {
    WriteWindow("WinA",
                {.openAnim = "ScaleAndAlpha", .closeAnim = "ScaleAndAlpha", .animTime = 0.25f});
    // A scale of zero stops scaled game time, so an animation that used it would never move.
    engine::Time::SetTimeScale(0);
    mgr().OpenWindow<WinA>();
    BaseWindow* a = WinA::Instance();
    // The start values of the animation are applied within the call, so the window is not shown at
    // full size for a frame first.
    EXPECT_EQ(a->transform()->localScale(), engine::Vector3(0));
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 0);
    EXPECT_TRUE(a->tweener.IsActive());

    RunFrames(12);  // 0.2 s
    // OnOpen waits for the end of the animation: nothing at 0.2 s, one call by 0.3 s, for an
    // animation of 0.25 s.
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "WinA.OnOpen"), 0);
    RunFrames(6);  // 0.3 s
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "WinA.OnOpen"), 1);
    EXPECT_EQ(a->transform()->localScale(), engine::Vector3(1));
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 1);
    EXPECT_FALSE(a->tweener.IsActive());

    mgr().CloseWindow<WinA>();
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "still visible while it shrinks";
    // 18 frames are 0.3 s, enough for the closing animation; only then is the object hidden.
    RunFrames(18);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 0);
}

TEST_F(WindowMgrTest, EachAnimationEndsWhereItsTypeSays) {
    // The state expected after closing. A type changes only what it animates: "Position" returns
    // to the start point and keeps scale and alpha at 1, while the others stay at the open
    // position and bring scale, alpha or both to 0.
    struct Case {
        const char* type;
        engine::Vector3 closedPos;
        float closedScale, closedAlpha;
    };
    const engine::Vector3 from{0, -600, 0}, open{0, 40, 0};
    for (const Case& c : {Case{"Position", from, 1, 1}, Case{"Scale", open, 0, 1},
                          Case{"Alpha", open, 1, 0}, Case{"ScaleAndAlpha", open, 0, 0}}) {
        SCOPED_TRACE(c.type);
        // The manager forgets the previous case's window, so the template written below, with
        // another animation, is the one that is loaded.
        mgr().Clear();
        gHooks.clear();
        WriteWindow("WinA", {.openAnim = c.type,
                             .closeAnim = c.type,
                             .animTime = 0.25f,
                             .defaultPos = "[0, -600, 0]",
                             .openPos = "[0, 40, 0]"});
        mgr().OpenWindow<WinA>();
        BaseWindow* a = WinA::Instance();
        RunFrames(18);
        // Shows that the opening animation has finished, so the values compared next are final
        // ones.
        EXPECT_EQ(gHooks.back(), "WinA.OnOpen");
        EXPECT_EQ(a->transform()->localPosition(), open);
        EXPECT_EQ(a->transform()->localScale(), engine::Vector3(1));
        EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), 1);
        mgr().CloseWindow<WinA>();
        RunFrames(18);
        EXPECT_EQ(gHooks.back(), "WinA.OnClose");
        EXPECT_EQ(a->transform()->localPosition(), c.closedPos);
        EXPECT_EQ(a->transform()->localScale(), engine::Vector3(c.closedScale));
        EXPECT_FLOAT_EQ(a->canvasGroup->alpha(), c.closedAlpha);
        engine::Destroy(a->gameObject());
        RunFrames(1);  // gone before the next case makes a fresh one
    }
}

TEST_F(WindowMgrTest, ACustomAnimationIsReportedAndEndsAtOnce) {
    WriteWindow("WinA", {.openAnim = "Custom", .closeAnim = "Custom"});
    engine::LogCapture log;
    mgr().OpenWindow<WinA>();
    EXPECT_EQ(gHooks.back(), "WinA.OnOpen");
    mgr().CloseWindow<WinA>();
    EXPECT_EQ(gHooks.back(), "WinA.OnClose");
    // One error for opening and one for closing. Both still run through to OnOpen and OnClose
    // within the call, so a window of this type does not get stuck halfway.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_GE(log.Find("未实现"), 0);
}

TEST_F(WindowMgrTest, AWindowClosedWhileOpeningNeverHearsOnOpen) {
    WriteWindow("WinA", {.openAnim = "Scale", .closeAnim = "None"});
    mgr().OpenWindow<WinA>();
    // Three frames are about 0.05 s, so the opening animation of 0.25 s is still running when the
    // window is closed.
    RunFrames(3);
    mgr().CloseWindow<WinA>();
    // Half a second outlasts the abandoned opening animation. Had it been left running, its end
    // would have called OnOpen on a window that is already hidden.
    RunFrames(30);
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "WinA.OnOpen"), 0);
    EXPECT_FALSE(WinA::Instance()->gameObject()->activeSelf());
}

TEST_F(WindowMgrTest, AMissingTemplateIsReportedOnceAndNothingOpens) {
    engine::LogCapture log;
    mgr().OpenWindow<WinA>();
    EXPECT_GE(log.Find("无法获得窗口WinA资源！"), 0);
    EXPECT_GE(log.Find("open window fail window is null WinA"), 0);
    EXPECT_EQ(mgr().OpenCount(), 0);

    WriteWindow("WinA");  // appearing later does not help: the key stays empty
    // Cleared so that the first failed attempt does not mix with what the next two calls log.
    log.Clear();
    mgr().OpenWindow<WinA>();
    mgr().CloseWindow<WinA>();
    EXPECT_LT(log.Find("无法获得窗口"), 0);
    // The open and the close report two errors in all, neither of them the message about the
    // missing template, which belongs to the first attempt alone.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(WinA::Instance(), nullptr);
}

TEST_F(WindowMgrTest, AWindowTheSceneDestroyedIsMadeAgainOnTheNextRequest) {
    WriteWindow("WinA");
    mgr().OpenWindow<WinA>();
    engine::Destroy(WinA::Instance()->gameObject());
    // Destroy takes effect with the frame, so the window is really gone before the next request.
    RunFrames(1);
    engine::LogCapture log;
    mgr().OpenWindow<WinA>();
    EXPECT_LT(log.Find("open window fail"), 0);
    ASSERT_TRUE(WinA::Instance());
    EXPECT_TRUE(WinA::Instance()->hasOpen);
    // One entry only: the destroyed window's key must not remain beside that of the new one.
    EXPECT_EQ(mgr().openList, std::vector<std::string>{"WinA"});
}

TEST_F(WindowMgrTest, ATemplateWithoutItsWindowScriptIsReported) {
    // The template loads and has a root, but no component of type WinA, so this failure differs
    // from a template that cannot be found.
    assets.Write("ui/Win_WinA.json",
                 R"({"name": "WinA", "components": [{"type": "RectTransform"}]})");
    engine::LogCapture log;
    mgr().OpenWindow<WinA>();
    EXPECT_GE(log.Find("预制上没有挂对应的脚本:WinA"), 0);
    EXPECT_EQ(mgr().OpenCount(), 0);
}

TEST_F(WindowMgrTest, TheOpenCountCanLeaveOutThePermanentWindows) {
    for (const char* key : {"WinA", "WinB"}) WriteWindow(key);
    mgr().OpenWindow<WinA>();
    mgr().OpenWindow<WinB>();
    EXPECT_EQ(mgr().OpenCount(), 2);
    // WinA is open but named in the exception list, which leaves WinB.
    EXPECT_EQ(mgr().OpenCountExcept({"WinA"}), 1);
}

TEST_F(WindowMgrTest, ASecondRootDestroysItself) {
    engine::LogCapture log;
    UIRootTwoD* second = UIRootTwoD::Create();
    (void)second;
    // The first root stays the shared instance, so canvases already in use are not replaced.
    EXPECT_EQ(UIRootTwoD::Instance(), root);
    EXPECT_GE(log.Find(" UIRoot2D Already Awaked !!! "), 0);
}

}  // namespace
