/*
 * Presses the debug overlay's buttons with a scripted pointer and checks what opens, runs and
 * hides. IsDebug decides whether anything is drawn or can be pressed, isOpen whether the column of
 * entries is shown, and IsDebugLog whether sent messages are logged. Rows count from 1: the
 * toggle, then the entries in the order they were added, then the hide button.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/GUI.h"
#include "engine/ui/ImGuiLayer.h"
#include "framework/core/DebugMgr.h"
#include "framework/core/Send.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

namespace {

using Vornex::Core::DebugMgr;

// The overlay on the real frame loop with headless ImGui at the 1080 x 1920 reference, pressed
// with the scripted pointer.
class DebugMgrTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Fresh();
    }
    // An empty scene with a new overlay and its own flags.
    void Fresh() {
        // The engine is replaced before the overlay is created, so each call starts with a closed
        // overlay and no entries. Tests that loop over cases call it again for that reason.
        NewEngine();
        app();
        engine::ImGuiLayer::InitHeadless();
        engine::App::Enable(engine::EngineSystem::Gui);
        debug = engine::GameObject::Create("DebugMgr")->AddComponent<DebugMgr>();
    }
    // Down in one frame, up in the next, at the centre of a row of the column.
    void PressRow(int row) {
        // Entry i is in row i + 1, as row 1 is the toggle.
        engine::Vector2 at = debug->RowRect(row).center();
        engine::ImGuiLayer::SetScriptedPointer(at, true);
        RunFrames(1);
        engine::ImGuiLayer::SetScriptedPointer(at, false);
        RunFrames(1);
    }
    // Whether the overlay put anything on screen in the last frame.
    static bool DrewAnything() { return ImGui::GetDrawData()->TotalVtxCount > 0; }
    // Labels repeat, so entries are told apart by the number they append. They keep a reference to
    // the list, which has to live as long as they can be pressed.
    void AddTwelve(std::vector<int>& pressed) {
        for (int i = 1; i <= 12; ++i)
            debug->AddDebugMenu(i % 2 ? "Gift" : "飞行", [&pressed, i] { pressed.push_back(i); });
    }

    // Set anew by Fresh. A copy taken before that call must not be used after it.
    DebugMgr* debug = nullptr;
};

TEST_F(DebugMgrTest, PlayersSeeNothingButEntriesCanBeRegistered) {
    EXPECT_EQ(debug->IsDebug->Value(), 0);
    EXPECT_EQ(debug->IsDebugLog->Value(), 0);
    EXPECT_EQ(debug->initPosY, 100);
    std::vector<int> pressed;
    AddTwelve(pressed);
    EXPECT_EQ(debug->Menus().size(), 12u);
    RunFrames(2);
    EXPECT_FALSE(DrewAnything());
    // This is where the toggle would be, but with IsDebug at 0 the press does nothing.
    PressRow(1);
    EXPECT_FALSE(debug->isOpen) << "no button to press";
    EXPECT_FALSE(DrewAnything());
}

TEST_F(DebugMgrTest, TheColumnOpensRunsItsEntriesAndHidesWithTheRowAfterTheLast) {
    struct Case {
        int entries;
        // The toggle and the entries come first, so the row is entries + 2: 14 for twelve, 2 for
        // none.
        int hideRow;
    } cases[] = {{12, 14}, {3, 5}, {0, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.entries);
        Fresh();
        debug->IsDebug->SetValue(1);
        std::vector<int> pressed;
        for (int i = 1; i <= c.entries; ++i)
            debug->AddDebugMenu("Gift", [&pressed, i] { pressed.push_back(i); });
        RunFrames(1);
        EXPECT_TRUE(DrewAnything()) << "the frame-rate label and the expand button";

        PressRow(1);  // "∨"
        ASSERT_TRUE(debug->isOpen);
        if (c.entries > 0) {
            PressRow(2);
            // The last entry. With three entries, rows 2 and 4 are pressed and the list becomes 1,
            // 3.
            PressRow(c.entries + 1);
            EXPECT_EQ(pressed, (std::vector<int>{1, c.entries})) << "rows 2 on are the entries";
        }
        PressRow(c.hideRow);  // "隐藏"
        EXPECT_EQ(debug->IsDebug->Value(), 0);
        RunFrames(1);
        EXPECT_FALSE(DrewAnything()) << "hidden, the frame-rate label too";
        // Pressed once more at the same place: the list keeps its size, so hidden rows take no
        // input.
        PressRow(c.hideRow);
        EXPECT_EQ(pressed.size(), c.entries > 0 ? 2u : 0u) << "hidden buttons do not press";
    }
}

TEST_F(DebugMgrTest, TheTopRowCollapsesTheColumn) {
    debug->IsDebug->SetValue(1);
    std::vector<int> pressed;
    AddTwelve(pressed);
    PressRow(1);
    ASSERT_TRUE(debug->isOpen);
    PressRow(1);  // "∧"
    EXPECT_FALSE(debug->isOpen);
    // Row 2 held the first entry while the column was open.
    PressRow(2);
    EXPECT_TRUE(pressed.empty()) << "collapsed, the entries are not there";
}

TEST_F(DebugMgrTest, FrameRateIsMeasuredOverItsInterval) {
    RunFrames(30, 0.02);  // 0.6 s at 50 frames a second
    EXPECT_NEAR(debug->fps, 50.f, 0.5f);
    // Fewer than the 30 frames run, so the counter started over when the interval ended.
    EXPECT_LT(debug->frames, 30);
}

TEST_F(DebugMgrTest, TheSendLogFollowsTheFlag) {
    engine::LogCapture log;
    Send::SendMsg(SendType::ShowFlyReward);
    EXPECT_FALSE(log.Contains("SendMsg"));
    // The flag takes effect on the next message, with no new overlay needed.
    debug->IsDebugLog->SetValue(1);
    Send::SendMsg(SendType::ShowFlyReward);
    EXPECT_TRUE(log.Contains("SendMsg"));
}

}  // namespace
