/*
 * Writes a small image to a PNG and decodes it with stb_image to compare size and bytes, then
 * checks that an unusable path and an empty image make the write fail.
 */
#include "engine/render/PngFile.h"

#include <stb_image.h>  // implemented by Debian's compiled stb library

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;

TEST(PngFile, WritesTheImageRowsFromTheTopAndReportsFailures) {
    Image image;
    image.width = 3;
    image.height = 2;
    // Red runs 0, 40, ... 200, so a flipped file would start at 120 instead of 0.
    for (int i = 0; i < 6; ++i)
        image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(i * 40), 10, 200, 255});
    auto path = std::filesystem::temp_directory_path() / "gs_png_file_test.png";
    std::string error;
    ASSERT_TRUE(WritePng(path.string(), image, &error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<uint8_t>(data, data + 24), image.rgba);
    stbi_image_free(data);
    // Must go before the last check, which expects the refused empty image to leave no file here.
    std::filesystem::remove(path);

    EXPECT_FALSE(WritePng("/nonexistent-dir/shot.png", image, &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
    EXPECT_FALSE(WritePng(path.string(), Image{}, &error));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
