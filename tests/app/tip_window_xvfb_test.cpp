// A gift as the player sees it: the debug menu raises it, a tap on its slot in the left column
// opens the gift window, and two seconds later the green collect button has joined the orange
// advert offer.
#include "support/ShippedGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using gs::test::Screenshot;
using gs::test::ShippedGame;

TEST(TipWindowXvfb, TheGiftWindowShowsTheAdvertOfferAndTheCollectButton) {
    ShippedGame game;
    const std::string script =
        game.Script("gift.txt", "at 1.5\ndebug Gift\nat 2.5\ntap 9.6% 58.9%\n");
    Screenshot shot = game.Shot("gift.png", "--intro off " + script + " --dt 0.1 --at 5");
    ASSERT_TRUE(shot.Loaded());
    auto near = [&](int x, int y, int r, int g, int b) {
        const unsigned char* p = shot.At(x, y);
        return std::abs(p[0] - r) < 30 && std::abs(p[1] - g) < 30 && std::abs(p[2] - b) < 30;
    };
    // Positions at half the 1080 × 1920 reference, clear of the buttons' labels.
    EXPECT_TRUE(near(380, 580, 0xf2, 0x8c, 0x28)) << "the orange advert offer";
    EXPECT_TRUE(near(175, 665, 0x3f, 0xae, 0x5a)) << "the green collect button";
}

}  // namespace
