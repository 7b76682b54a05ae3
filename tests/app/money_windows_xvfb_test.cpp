// The new-floor window as the player sees it: after walking onto the second floor's pad, the
// opened stage turns inside the panel's picture, drawn by the window's own camera.
#include <stb_image.h>  // implemented by Debian's compiled stb library

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(MoneyWindowsXvfb, TheNewFloorWindowShowsTheOpenedStageInItsPicture) {
    fs::path exe = fs::path(GS_TEST_BINARY_DIR) / "gearstack";
    fs::path dir = fs::temp_directory_path() / ("gs-newfloor-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path script = dir / "walk.txt";
    std::ofstream(script) << "at 1.2\ndebug 加钱\njoystick 1 0 0.6\njoystick 0 1 3.4\nwait 6\n";
    fs::path shot = dir / "floor.png";
    std::string cmd = exe.string() + " --intro off --data-dir " + (dir / "data").string() +
                      " --input-script " + script.string() + " --log " +
                      (dir / "run.log").string() + " --screenshot " + shot.string() +
                      " --dt 0.05 --at 9 >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    auto pixel = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
    // Positions at half the 1080 × 1920 reference: the picture spans about x 65..475 and
    // y 265..615 of the 540 × 960 window, the stage stands in its middle.
    const unsigned char* stage = pixel(270, 480);
    EXPECT_GT(stage[0], 150) << "the stage's warm orange";
    EXPECT_GT(stage[0], stage[2] + 60);
    const unsigned char* sky = pixel(100, 290);
    EXPECT_GT(sky[2], sky[0] + 30) << "the picture's blue background";
    const unsigned char* band = pixel(50, 400);
    EXPECT_NEAR(band[0], 0x1d, 12) << "the panel around the picture";
    EXPECT_NEAR(band[1], 0x2b, 12);
    EXPECT_NEAR(band[2], 0x3a, 12);
    stbi_image_free(px);
    fs::remove_all(dir);
}

}  // namespace
