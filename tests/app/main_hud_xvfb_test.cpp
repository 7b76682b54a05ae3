// The main display as the player sees it over the running factory: the golden coin and blue
// diamond icons in the top bar and the slate world bar along the bottom.
#include "support/ShippedGame.h"

#include <gtest/gtest.h>

namespace {

using gs::test::Screenshot;
using gs::test::ShippedGame;

TEST(MainHudXvfb, ShowsTheCountersAtTheTopAndTheWorldBarAtTheBottom) {
    ShippedGame game;
    Screenshot shot = game.Shot("hud.png", "--at 3");
    ASSERT_TRUE(shot.Loaded());
    const int h = shot.Height();
    // Positions at half the 1080 × 1920 reference.
    struct Case {
        const char* what;
        int x, y;
        int r, g, b;
        int tolerance;
    } cases[] = {
        // The coin's face beside its embossed bar, the gem's left facet: the sprites, not
        // plain squares of their colours.
        {"coin icon", 36, 35, 0xff, 0xd2, 0x3f, 16},
        {"diamond icon", 310, 35, 0x4a, 0xc7, 0xe8, 16},
        // The bar lets an eighth of the world behind it through, whatever the plaza shows there.
        {"world bar", 20, h - 10, 0x1d, 0x2b, 0x3a, 24 + 32},
    };
    for (const Case& c : cases) {
        const unsigned char* p = shot.At(c.x, c.y);
        EXPECT_NEAR(p[0], c.r, c.tolerance) << c.what;
        EXPECT_NEAR(p[1], c.g, c.tolerance) << c.what;
        EXPECT_NEAR(p[2], c.b, c.tolerance) << c.what;
    }
}

}  // namespace
