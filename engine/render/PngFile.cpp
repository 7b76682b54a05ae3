/*
 * Checks that the pixel buffer matches the image's size, then hands it to stb as tightly packed
 * four-channel rows.
 */
#include "engine/render/PngFile.h"

#include <stb_image_write.h>  // implemented by Debian's compiled stb library

namespace engine {

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    // The cast makes the product a size_t rather than an int; a 2 x 3 image needs exactly 24
    // bytes.
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = "there is no image to write";
        return false;
    }
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
