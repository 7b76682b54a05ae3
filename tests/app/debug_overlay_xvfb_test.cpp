// The shipped binary with --debug-menu under the virtual display: the frame-rate label and the
// collapsed column's "∨" button are drawn over the lit scene; without the option they are not.
#include <stb_image.h>  // implemented by Debian's compiled stb library

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Shot {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    ~Shot() { stbi_image_free(px); }
    const unsigned char* at(int x, int y) const {
        return px + (static_cast<size_t>(y) * w + x) * 3;
    }
    // Pixels in the rectangle (display pixels) that satisfy the test.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y));
        return n;
    }
};

TEST(DebugOverlayXvfb, TheOverlayShowsOnlyWithTheOption) {
    fs::path exe = fs::path(GS_TEST_BINARY_DIR) / "gearstack";
    fs::path dir = fs::temp_directory_path() / ("gs-debug-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string base = exe.string() + " --data-dir " + (dir / "data").string();
    auto take = [&](const std::string& extra, const std::string& name, Shot& shot) {
        fs::path file = dir / name;
        int status = std::system(
            (base + extra + " --screenshot " + file.string() + " --at 3 >/dev/null 2>&1").c_str());
        ASSERT_EQ(WEXITSTATUS(status), 0);
        int n = 0;
        shot.px = stbi_load(file.c_str(), &shot.w, &shot.h, &n, 3);
        ASSERT_NE(shot.px, nullptr);
        ASSERT_EQ(shot.w, 540);  // half the 1080 x 1920 reference
    };
    Shot on, off;
    take(" --debug-menu", "on.png", on);
    take("", "off.png", off);

    auto green = [](const unsigned char* p) { return p[1] > 180 && p[0] < 140 && p[2] < 140; };
    auto dark = [](const unsigned char* p) { return p[0] < 90 && p[1] < 90 && p[2] < 100; };
    auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    // The label "fps:60" at (100, 40, 320, 80) of the reference.
    EXPECT_GT(on.Count(50, 20, 210, 60, green), 40);
    EXPECT_EQ(off.Count(50, 20, 210, 60, green), 0);
    // Row 1 of the column at (40, 170, 200, 70): a dark box with the light "∨" in its middle.
    EXPECT_GT(on.Count(20, 85, 120, 120, dark), 1500);
    EXPECT_GT(on.Count(45, 90, 75, 115, light), 5);
    // Without it the main display's dark top bar shows there, but never the light "∨".
    EXPECT_LE(off.Count(45, 90, 75, 115, light), 5);
    fs::remove_all(dir);
}

}  // namespace
