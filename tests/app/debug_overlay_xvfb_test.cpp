// The shipped binary with --debug-menu under the virtual display: the frame-rate label and the
// collapsed column's "∨" button are drawn over the lit scene; without the option they are not.
#include "support/ShippedGame.h"

#include <gtest/gtest.h>

namespace {

using gs::test::Screenshot;
using gs::test::ShippedGame;

TEST(DebugOverlayXvfb, TheOverlayShowsOnlyWithTheOption) {
    ShippedGame game;
    Screenshot on = game.Shot("on.png", "--debug-menu --at 3");
    Screenshot off = game.Shot("off.png", "--at 3");
    ASSERT_TRUE(on.Loaded());
    ASSERT_TRUE(off.Loaded());
    ASSERT_EQ(on.Width(), 540);  // half the 1080 x 1920 reference
    ASSERT_EQ(off.Width(), 540);

    auto green = [](const unsigned char* p) { return p[1] > 180 && p[0] < 140 && p[2] < 140; };
    auto dark = [](const unsigned char* p) { return p[0] < 90 && p[1] < 90 && p[2] < 100; };
    auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    // The label "fps:60" at (100, 40, 320, 80) of the reference.
    EXPECT_GT(on.Count(50, 20, 210, 60, green), 40);
    EXPECT_EQ(off.Count(50, 20, 210, 60, green), 0);
    // Row 1 of the column at (40, 170, 200, 70): a dark box with the light "∨" in its middle.
    EXPECT_GT(on.Count(20, 85, 120, 120, dark), 1500);
    EXPECT_GT(on.Count(45, 90, 75, 115, light), 5);
    // Without it the main display's dark top bar shows there, but never the light "∨".
    EXPECT_LE(off.Count(45, 90, 75, 115, light), 5);
}

}  // namespace
