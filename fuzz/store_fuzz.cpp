// Feeds arbitrary bytes to the save opener as the store file: open (setting aside what it
// rejects), read, write one entry and commit, close. Every run starts from an empty folder.
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        engine::log::SetConsole(false);
        fs::path d = fs::temp_directory_path() / ("gs-store-fuzz-" + std::to_string(::getpid()));
        return d;
    }();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / engine::PlayerPrefs::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (engine::PlayerPrefs::Open(file)) {
        (void)engine::PlayerPrefs::GetInt("Coin");
        (void)engine::PlayerPrefs::GetFloat("Diamond");
        (void)engine::PlayerPrefs::GetString("Buff_End_Time_Shop_Profit_2");
        engine::PlayerPrefs::SetInt("fuzz", 1);
        engine::PlayerPrefs::Commit();
    }
    engine::PlayerPrefs::Close();
    return 0;
}
