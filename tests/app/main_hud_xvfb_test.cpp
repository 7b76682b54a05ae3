// The main display as the player sees it over the running factory: the golden coin and blue
// diamond icons in the top bar and the slate world bar along the bottom.
#include <stb_image.h>  // implemented by Debian's compiled stb library

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MainHudXvfb, ShowsTheCountersAtTheTopAndTheWorldBarAtTheBottom) {
    fs::path exe = fs::path(GS_TEST_BINARY_DIR) / "gearstack";
    fs::path dir = fs::temp_directory_path() / ("gs-hud-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path shot = dir / "hud.png";
    std::string cmd = exe.string() + " --data-dir " + (dir / "data").string() + " --log " +
                      (dir / "run.log").string() + " --screenshot " + shot.string() +
                      " --at 3 >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    auto pixel = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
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
        unsigned char* p = pixel(c.x, c.y);
        EXPECT_NEAR(p[0], c.r, c.tolerance) << c.what;
        EXPECT_NEAR(p[1], c.g, c.tolerance) << c.what;
        EXPECT_NEAR(p[2], c.b, c.tolerance) << c.what;
    }
    stbi_image_free(px);
    fs::remove_all(dir);
}

}  // namespace
