// Writes frame after frame into a preference store until it is killed. Every frame gives each
// key the frame number (after first giving it a wrong one, so a torn frame would show), empties
// the whole store every few frames, toggles one key, commits, and then reports the committed
// frame number on stdout. A store that survives a kill thus holds one frame, all of it.
//
// Usage: gs_prefs_crash_writer <store file> <keys per frame>
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/store/PlayerPrefs.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

using engine::NumberFormat;
using engine::PlayerPrefs;

int main(int argc, char** argv) {
    if (argc != 3) return 64;
    int32_t keys = 0;
    if (!NumberFormat::TryParseInt32(argv[2], keys) || keys < 1) return 64;
    engine::log::SetConsole(false);
    if (!PlayerPrefs::Open(argv[1])) return 3;

    std::vector<std::string> names;
    for (int k = 0; k < keys; ++k) names.push_back("int_" + NumberFormat::Integer(k));

    for (int32_t frame = PlayerPrefs::GetInt("frame", 0) + 1; frame < 10'000'000; ++frame) {
        if (frame % 7 == 0) PlayerPrefs::DeleteAll();
        for (const std::string& name : names) {
            PlayerPrefs::SetInt(name, -frame);
            PlayerPrefs::SetInt(name, frame);
        }
        PlayerPrefs::SetFloat("float", static_cast<float>(frame));
        PlayerPrefs::SetString("text", NumberFormat::Integer(frame));
        if (frame % 2 == 0)
            PlayerPrefs::SetInt("even", frame);
        else
            PlayerPrefs::DeleteKey("even");
        PlayerPrefs::SetInt("frame", frame);
        if (!PlayerPrefs::Commit()) return 2;

        std::string line = NumberFormat::Integer(frame) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 4;
    }
    return 0;
}
