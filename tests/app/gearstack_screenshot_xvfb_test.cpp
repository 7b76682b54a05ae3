// The shipped binary under the test program's virtual display: `--screenshot FILE --at S`
// writes the frame of the lit scene and exits 0; a run that ends before S says so and exits 1.
#include "support/ShippedGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using gs::test::Screenshot;
using gs::test::ShippedGame;

TEST(GearstackScreenshotXvfb, WritesTheLitSceneAtTheGivenTime) {
    ShippedGame game;
    {
        Screenshot shot = game.Shot("shot.png", "--at 3");
        ASSERT_TRUE(shot.Loaded());
        const int w = shot.Width(), h = shot.Height();
        EXPECT_EQ(w, 540);
        EXPECT_EQ(h, 960);
        // The main display's slate top bar over the scene; the white robot the camera follows
        // near the centre.
        const unsigned char* top = shot.At(w / 2, 2);
        EXPECT_LT(top[0], 80);
        EXPECT_GT(top[2], top[0]);
        int white = shot.Count(
            w / 2 - 40, h / 2 - 120, w / 2 + 40, h / 2,
            [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
        EXPECT_GT(white, 500);
    }
    const auto late = game.File("late.png");
    EXPECT_EQ(game.Run("--seconds 0.5 --screenshot " + late.string() + " --at 2"), 1);
    EXPECT_FALSE(std::filesystem::exists(late));
}

}  // namespace
