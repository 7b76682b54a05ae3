// The loading window as the player sees it while the game starts: the dark full-screen panel
// with the golden title above the progress bar, drawn over the scene.
#include "support/ShippedGame.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using gs::test::Screenshot;
using gs::test::ShippedGame;

TEST(LoadingWindowXvfb, CoversTheScreenWithTheTitleWhileTheGameStarts) {
    ShippedGame game;
    Screenshot shot = game.Shot("loading.png", "--at 0.1");
    ASSERT_TRUE(shot.Loaded());
    const int w = shot.Width(), h = shot.Height();
    // The panel's slate blue (#1d2b3a) in every corner: no sky shows through.
    for (auto [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}}) {
        const unsigned char* p = shot.At(x, y);
        EXPECT_NEAR(p[0], 0x1d, 6);
        EXPECT_NEAR(p[1], 0x2b, 6);
        EXPECT_NEAR(p[2], 0x3a, 6);
    }
    // The golden title in the band above the middle.
    int gold = shot.Count(w / 4, h / 2 - 160, 3 * w / 4, h / 2 - 60, [](const unsigned char* p) {
        return p[0] > 180 && p[1] > 140 && p[2] < 120;
    });
    EXPECT_GT(gold, 300);
}

}  // namespace
