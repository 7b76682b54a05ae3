#include "app/tools/BootedGameTest.h"
#include "framework/ui/WindowMgr.h"
#include "game/world/InterfaceCover.h"

#include <gtest/gtest.h>

namespace {

class HudFreeAreaTest : public testsupport::BootedGameTest {};

// The free area is kept for a frame; it must still answer for the screen and the engine asked.
TEST_F(HudFreeAreaTest, AnswersForTheScreenAndTheEngineOfTheMoment) {
    engine::Screen::SetSize(540, 960);
    Boot();
    RunUntil(1.0);
    const engine::Rect phone = HudFreeArea();
    ASSERT_TRUE(Vornex::UI::WindowMgr::Instance().IsOpen("MainWindow"));
    ASSERT_LT(phone.width, 540.f);
    EXPECT_EQ(phone, MeasureHudFreeArea());

    // A resize within the frame (a window dragged larger) is seen at once.
    engine::Screen::SetSize(1080, 2400);
    EXPECT_EQ(HudFreeArea(), MeasureHudFreeArea());
    EXPECT_NE(HudFreeArea(), phone);

    // A new engine at the first size, before its main display is up: the whole screen.
    NewEngine();
    engine::Screen::SetSize(540, 960);
    EXPECT_EQ(HudFreeArea(), engine::Rect(0, 0, 540, 960));
}

}  // namespace
