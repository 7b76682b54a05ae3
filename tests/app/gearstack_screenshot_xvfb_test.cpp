// The shipped binary under the test program's virtual display: `--screenshot FILE --at S`
// writes the frame of the lit scene and exits 0; a run that ends before S says so and exits 1.
#include <stb_image.h>  // implemented by Debian's compiled stb library

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(GearstackScreenshotXvfb, WritesTheLitSceneAtTheGivenTime) {
    fs::path exe = fs::path(GS_TEST_BINARY_DIR) / "gearstack";
    fs::path dir = fs::temp_directory_path() / ("gs-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path shot = dir / "shot.png";
    std::string base = exe.string() + " --data-dir " + (dir / "data").string() + " --log " +
                       (dir / "run.log").string();
    int status =
        std::system((base + " --screenshot " + shot.string() + " --at 3 >/dev/null 2>&1").c_str());
    ASSERT_EQ(WEXITSTATUS(status), 0);
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    auto pixel = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
    // The main display's slate top bar over the scene; the white robot the camera follows near
    // the centre.
    unsigned char* top = pixel(w / 2, 2);
    EXPECT_LT(top[0], 80);
    EXPECT_GT(top[2], top[0]);
    int white = 0;
    for (int y = h / 2 - 120; y < h / 2; ++y)
        for (int x = w / 2 - 40; x < w / 2 + 40; ++x)
            white += pixel(x, y)[0] > 200 && pixel(x, y)[1] > 200 && pixel(x, y)[2] > 200;
    EXPECT_GT(white, 500);
    stbi_image_free(px);

    fs::path late = dir / "late.png";
    status = std::system(
        (base + " --seconds 0.5 --screenshot " + late.string() + " --at 2 >/dev/null 2>&1")
            .c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(fs::exists(late));
    fs::remove_all(dir);
}

}  // namespace
