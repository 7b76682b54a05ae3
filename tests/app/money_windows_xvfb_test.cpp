// The new-floor window as the player sees it: after walking onto the second floor's pad, the
// opened stage turns inside the panel's picture, drawn by the window's own camera.
#include "support/ShippedGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gs::test::Screenshot;
using gs::test::ShippedGame;

TEST(MoneyWindowsXvfb, TheNewFloorWindowShowsTheOpenedStageInItsPicture) {
    ShippedGame game;
    const std::string script =
        game.Script("walk.txt", "at 1.2\ndebug 加钱\njoystick 1 0 0.6\njoystick 0 1 3.4\nwait 6\n");
    Screenshot shot = game.Shot("floor.png", "--intro off " + script + " --dt 0.05 --at 9");
    ASSERT_TRUE(shot.Loaded());
    // Positions at half the 1080 × 1920 reference: the picture spans about x 65..475 and
    // y 265..615 of the 540 × 960 window, the stage stands in its middle.
    const unsigned char* stage = shot.At(270, 480);
    EXPECT_GT(stage[0], 150) << "the stage's warm orange";
    EXPECT_GT(stage[0], stage[2] + 60);
    const unsigned char* sky = shot.At(100, 290);
    EXPECT_GT(sky[2], sky[0] + 30) << "the picture's blue background";
    const unsigned char* band = shot.At(50, 400);
    EXPECT_NEAR(band[0], 0x1d, 12) << "the panel around the picture";
    EXPECT_NEAR(band[1], 0x2b, 12);
    EXPECT_NEAR(band[2], 0x3a, 12);
}

}  // namespace
