/*
 * Produces sprites from two sources: encoded image bytes run through stb_image, and a generated
 * checker pattern. Both end in the same layout of four bytes per pixel, rows packed without
 * padding.
 */
#include "engine/assets/Sprite.h"

#include "engine/core/Log.h"

#include <stb_image.h>

#include <climits>

namespace engine {

std::shared_ptr<Sprite> Sprite::Decode(std::string name, const std::vector<uint8_t>& bytes) {
    // stb_image takes the length as an int, so a larger buffer is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        LogError("Sprite {}: no image data", name);
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output, so the buffer holds w * h * 4 bytes whatever channel count
    // the file had.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        LogError("Sprite {}: cannot decode image ({})", name, stbi_failure_reason());
        return nullptr;
    }
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return std::make_shared<Sprite>(std::move(name), w, h, std::move(rgba));
}

std::shared_ptr<Sprite> Sprite::Placeholder(std::string name) {
    constexpr int kSize = 64, kCell = 16;
    std::vector<uint8_t> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Cells alternate by the parity of their column plus row: pixel (20, 5) lies in cell
            // (1, 0) and is black, (20, 16) in cell (1, 1) and is magenta.
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            uint8_t* p = &rgba[(y * kSize + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    auto sprite = std::make_shared<Sprite>(std::move(name), kSize, kSize, std::move(rgba));
    sprite->mPlaceholder = true;
    return sprite;
}

}  // namespace engine
