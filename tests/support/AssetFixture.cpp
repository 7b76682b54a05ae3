/*
 * Gives a test its own folder as the Resources root, and can build WAV bytes to put there.
 * Construction remembers the previous root and switches to the new folder; destruction switches
 * back before deleting it. Writes and removals also unload what Resources holds, so that later
 * loads go by the files now on disk.
 */
#include "support/AssetFixture.h"

#include "engine/assets/Resources.h"

#include <atomic>
#include <fstream>
#include <string>

#include <unistd.h>

namespace gs::test {

TempAssetRoot::TempAssetRoot() : mPreviousRoot(engine::Resources::Root()) {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once; the counter separates roots within
    // one program.
    mPath = std::filesystem::temp_directory_path() /
            ("gs_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder of this name, with files in it.
    std::filesystem::remove_all(mPath);
    std::filesystem::create_directories(mPath);
    engine::Resources::SetRoot(mPath);
}

TempAssetRoot::~TempAssetRoot() {
    engine::Resources::SetRoot(mPreviousRoot);
    // This overload reports a failed removal through ec, since a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

std::filesystem::path TempAssetRoot::Write(std::string_view relative,
                                           std::string_view content) const {
    return WriteBytes(relative, std::vector<uint8_t>(content.begin(), content.end()));
}

std::filesystem::path TempAssetRoot::WriteBytes(std::string_view relative,
                                                const std::vector<uint8_t>& bytes) const {
    std::filesystem::path file = mPath / std::string(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Each write is new content, so nothing cached from an earlier version may survive.
    engine::Resources::UnloadAll();
    return file;
}

void TempAssetRoot::Remove(std::string_view relative) const {
    std::filesystem::remove(mPath / std::string(relative));
    engine::Resources::UnloadAll();
}

std::vector<uint8_t> MakeWav(int frequency, int frames) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    tag("RIFF");
    // The size counts what follows this field: 4 bytes of WAVE, 24 of the fmt chunk, 8 of the data
    // header, then the samples. With 100 frames it is 236, in a file of 244 bytes.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(frequency));
    u32(static_cast<uint32_t>(frequency) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    // A sawtooth from 0 up to 63 * 256 = 16128 that restarts every 64 samples.
    for (int i = 0; i < frames; ++i) u16(static_cast<uint16_t>((i % 64) * 256));
    return out;
}

}  // namespace gs::test
