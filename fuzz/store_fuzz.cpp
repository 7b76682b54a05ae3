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
    // One folder per process, memory-backed when the system has it (the store syncs every
    // commit), removed when the fuzzer exits.
    struct Folder {
        fs::path path;
        Folder() {
            engine::log::SetConsole(false);
            std::error_code ec;
            fs::path base =
                fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
            path = base / ("gs-store-fuzz-" + std::to_string(::getpid()));
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Folder folder;
    const fs::path& dir = folder.path;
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
