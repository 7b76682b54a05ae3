#pragma once
// The shipped binary run as a player would start it, in a fresh folder of its own (its data
// folder and log live there), and the PNG frames it writes with --screenshot read back as RGB.
#include "support/ScopedTempDir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gs::test {

/// A decoded RGB frame; empty (Loaded() false) when the file is missing or not an image.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& file);

    bool Loaded() const { return mPixels != nullptr; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    /// The red, green and blue bytes of the pixel at (x, y), y from the top.
    const unsigned char* At(int x, int y) const {
        return mPixels.get() + (static_cast<size_t>(y) * mWidth + x) * 3;
    }
    /// How many pixels of the rectangle [x0, x1) × [y0, y1) pass the test.
    template <class Test>
    int Count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }

private:
    int mWidth = 0;
    int mHeight = 0;
    struct Free {
        void operator()(unsigned char* pixels) const;
    };
    std::unique_ptr<unsigned char, Free> mPixels;
};

class ShippedGame {
public:
    /// Runs `gearstack` with --data-dir and --log in this game's folder, then the options; the
    /// process's output is discarded. Returns its exit status.
    int Run(const std::string& options) const;
    /// Runs the game with the options and `--screenshot NAME` and reads that frame back; empty
    /// when the game failed or wrote none.
    Screenshot Shot(const std::string& name, const std::string& options) const;
    /// `--input-script FILE` for the script's text, written to a file in this game's folder.
    std::string Script(const std::string& name, const std::string& text) const;
    /// A file in this game's folder.
    std::filesystem::path File(const std::string& name) const { return mDir.Path() / name; }
    /// Writes the text to a file in this game's folder (an input script) and names it.
    std::filesystem::path Write(const std::string& name, const std::string& text) const;
    std::filesystem::path DataDir() const { return File("data"); }

private:
    ScopedTempDir mDir;
};

}  // namespace gs::test
