#pragma once
// A throw-away asset root for tests: a fresh temporary folder that Resources reads from while
// the fixture lives; the previous root comes back (and the folder goes) afterwards.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace gs::test {

class TempAssetRoot {
public:
    TempAssetRoot();
    ~TempAssetRoot();
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    /// Writes `content` to `<root>/<relative>`, creating folders; returns the full path.
    std::filesystem::path Write(std::string_view relative, std::string_view content) const;
    std::filesystem::path WriteBytes(std::string_view relative,
                                     const std::vector<uint8_t>& bytes) const;
    void Remove(std::string_view relative) const;

private:
    std::filesystem::path mPath;
    std::filesystem::path mPreviousRoot;
};

/// A mono 16-bit PCM WAV file of `frames` samples at `frequency`.
std::vector<uint8_t> MakeWav(int frequency, int frames);

}  // namespace gs::test
