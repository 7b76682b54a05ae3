#pragma once
// A sprite: a decoded image (8-bit RGBA rows, top row first). Renderers upload it on first use
// and key their textures by the sprite's address; a sprite never changes after loading.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite {
public:
    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : mName(std::move(name)), mWidth(width), mHeight(height), mRgba(std::move(rgba)) {}
    const std::string& name() const { return mName; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }
    const std::vector<uint8_t>& rgba() const { return mRgba; }

    /// True for the stand-in shown where a sprite is missing.
    bool isPlaceholder() const { return mPlaceholder; }
    /// A magenta and black checker named `name`: loud on purpose, so a missing sprite is seen
    /// on the first look at the screen instead of passing as a plain panel.
    static std::shared_ptr<Sprite> Placeholder(std::string name);

    /// Decodes a PNG (or any format stb_image reads); null and a logged error on bad data.
    static std::shared_ptr<Sprite> Decode(std::string name, const std::vector<uint8_t>& bytes);

private:
    std::string mName;
    int mWidth;
    int mHeight;
    std::vector<uint8_t> mRgba;
    bool mPlaceholder = false;
};

}  // namespace engine
