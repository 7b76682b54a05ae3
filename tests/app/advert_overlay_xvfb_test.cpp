// The advert screen as a player reaches it: a tap on BOOST in the right column, scripted, opens
// the simulated network's full-screen advert over the game, and the tap is in the analytics.
#include <stb_image.h>  // implemented by Debian's compiled stb library

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(AdvertOverlayXvfb, ATapOnBoostShowsTheAdvertScreenOverTheGame) {
    fs::path exe = fs::path(GS_TEST_BINARY_DIR) / "gearstack";
    fs::path dir = fs::temp_directory_path() / ("gs-advert-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "boost.txt";
    // BOOST, then the advert button of an offer window where one comes first (elsewhere the
    // second tap lands on the advert screen's card and does nothing).
    std::ofstream(script) << "at 1.5\ntap 90.3% 31.25%\nwait 0.8\ntap 50% 68%\n";
    fs::path shot = dir / "advert.png";
    std::string command = exe.string() + " --intro off --data-dir " + (dir / "data").string() +
                          " --input-script " + script.string() + " --screenshot " + shot.string() +
                          " --at 4.5 >/dev/null 2>&1";
    int status = std::system(command.c_str());
    ASSERT_EQ(WEXITSTATUS(status), 0);

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    auto pixel = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
    // The orange "AD" badge at the top of the card in the middle of the screen.
    int orange = 0;
    for (int y = h * 330 / 960 - 20; y < h * 330 / 960 + 20; ++y)
        for (int x = w / 2 - 50; x < w / 2 + 50; ++x) {
            unsigned char* p = pixel(x, y);
            orange += p[0] > 200 && p[1] > 110 && p[1] < 180 && p[2] < 90;
        }
    EXPECT_GT(orange, 1500);
    // The game behind is dimmed to near black: the right column's green BOOST button is gone.
    unsigned char* boost = pixel(w * 903 / 1000, h * 3125 / 10000);
    EXPECT_LT(boost[1], 60);
    stbi_image_free(px);

    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    std::stringstream text;
    text << analytics.rdbuf();
    EXPECT_NE(text.str().find("\"ad_fly_Reward_Showed\""), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
