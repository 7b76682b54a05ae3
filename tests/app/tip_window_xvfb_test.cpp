// A gift as the player sees it: the debug menu raises it, a tap on its slot in the left column
// opens the gift window, and two seconds later the green collect button has joined the orange
// advert offer.
#include <stb_image.h>  // implemented by Debian's compiled stb library

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(TipWindowXvfb, TheGiftWindowShowsTheAdvertOfferAndTheCollectButton) {
    fs::path exe = fs::path(GS_TEST_BINARY_DIR) / "gearstack";
    fs::path dir = fs::temp_directory_path() / ("gs-tip-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "gift.txt");
        script << "at 1.5\ndebug Gift\nat 2.5\ntap 9.6% 58.9%\n";
    }
    {
        fs::path shot = dir / "gift.png";
        fs::remove_all(dir / "data");
        std::string cmd = exe.string() + " --intro off --data-dir " + (dir / "data").string() +
                          " --input-script " + (dir / "gift.txt").string() + " --log " +
                          (dir / "run.log").string() + " --screenshot " + shot.string() +
                          " --dt 0.1 --at 5 >/dev/null 2>&1";
        ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr);
        auto near = [&](int x, int y, int r, int g, int b) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
            return std::abs(p[0] - r) < 30 && std::abs(p[1] - g) < 30 && std::abs(p[2] - b) < 30;
        };
        // Positions at half the 1080 × 1920 reference, clear of the buttons' labels.
        EXPECT_TRUE(near(380, 580, 0xf2, 0x8c, 0x28)) << "the orange advert offer";
        EXPECT_TRUE(near(175, 665, 0x3f, 0xae, 0x5a)) << "the green collect button";
        stbi_image_free(px);
    }
    fs::remove_all(dir);
}

}  // namespace
