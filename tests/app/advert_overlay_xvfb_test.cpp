// The advert screen as a player reaches it: a tap on BOOST in the right column, scripted, opens
// the simulated network's full-screen advert over the game, and the tap is in the analytics.
#include "support/ShippedGame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using gs::test::Screenshot;
using gs::test::ShippedGame;

TEST(AdvertOverlayXvfb, ATapOnBoostShowsTheAdvertScreenOverTheGame) {
    ShippedGame game;
    // BOOST, then the advert button of an offer window where one comes first (elsewhere the
    // second tap lands on the advert screen's card and does nothing).
    const std::string script =
        game.Script("boost.txt", "at 1.5\ntap 90.3% 31.25%\nwait 0.8\ntap 50% 68%\n");
    {
        Screenshot shot = game.Shot("advert.png", "--intro off " + script + " --at 4.5");
        ASSERT_TRUE(shot.Loaded());
        const int w = shot.Width(), h = shot.Height();
        // The orange "AD" badge at the top of the card in the middle of the screen.
        int orange = shot.Count(w / 2 - 50, h * 330 / 960 - 20, w / 2 + 50, h * 330 / 960 + 20,
                                [](const unsigned char* p) {
                                    return p[0] > 200 && p[1] > 110 && p[1] < 180 && p[2] < 90;
                                });
        EXPECT_GT(orange, 1500);
        // The game behind is dimmed to near black: the right column's green BOOST button is
        // gone.
        const unsigned char* boost = shot.At(w * 903 / 1000, h * 3125 / 10000);
        EXPECT_LT(boost[1], 60);
    }
    std::ifstream analytics(game.DataDir() / "analytics.jsonl");
    std::stringstream text;
    text << analytics.rdbuf();
    EXPECT_NE(text.str().find("\"ad_fly_Reward_Showed\""), std::string::npos);
}

}  // namespace
