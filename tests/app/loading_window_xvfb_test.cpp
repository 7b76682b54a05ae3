// The loading window as the player sees it while the game starts: the dark full-screen panel
// with the golden title above the progress bar, drawn over the scene.
#include <stb_image.h>  // implemented by Debian's compiled stb library

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(LoadingWindowXvfb, CoversTheScreenWithTheTitleWhileTheGameStarts) {
    fs::path exe = fs::path(GS_TEST_BINARY_DIR) / "gearstack";
    fs::path dir = fs::temp_directory_path() / ("gs-loading-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path shot = dir / "loading.png";
    std::string cmd = exe.string() + " --data-dir " + (dir / "data").string() + " --log " +
                      (dir / "run.log").string() + " --screenshot " + shot.string() +
                      " --at 0.1 >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    auto pixel = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
    // The panel's slate blue (#1d2b3a) in every corner: no sky shows through.
    for (auto [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}}) {
        unsigned char* p = pixel(x, y);
        EXPECT_NEAR(p[0], 0x1d, 6);
        EXPECT_NEAR(p[1], 0x2b, 6);
        EXPECT_NEAR(p[2], 0x3a, 6);
    }
    // The golden title in the band above the middle.
    int gold = 0;
    for (int y = h / 2 - 160; y < h / 2 - 60; ++y)
        for (int x = w / 4; x < 3 * w / 4; ++x)
            gold += pixel(x, y)[0] > 180 && pixel(x, y)[1] > 140 && pixel(x, y)[2] < 120;
    EXPECT_GT(gold, 300);
    stbi_image_free(px);
    fs::remove_all(dir);
}

}  // namespace
