/*
 * Works out the per-user data folder from the environment, falling back to the user database, and
 * creates a folder path level by level. Default returns an empty path when no home is known, and
 * Ensure turns that into a logged failure.
 */
#include "engine/store/DataDir.h"

#include "engine/core/Log.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

fs::path DataDir::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "gearstack";
    const char* home = std::getenv("HOME");
    std::string homeDir = home && *home ? home : "";
    if (homeDir.empty()) {
        // The entry's strings live in this buffer, so the home path is copied into homeDir before
        // the block ends.
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
            found->pw_dir)
            homeDir = found->pw_dir;
    }
    if (homeDir.empty()) return {};
    return fs::path(homeDir) / ".local" / "share" / "gearstack";
}

bool DataDir::Ensure(const fs::path& dir) {
    if (dir.empty()) {
        LogError("No data folder: neither XDG_DATA_HOME nor a home folder is known");
        return false;
    }
    // Each missing level is made with mode 0700 at creation, so there is no moment at which
    // another user could read it.
    fs::path current;
    for (const fs::path& part : dir) {
        current /= part;
        if (::mkdir(current.c_str(), 0700) == 0) continue;
        // mkdir also fails for levels that exist, such as /home, so only a non-folder ends the
        // walk. errno is saved because the check below may change it.
        int err = errno;
        std::error_code ec;
        if (fs::is_directory(current, ec)) continue;
        LogError("Cannot create data folder {}: {}", current.string(), std::strerror(err));
        return false;
    }
    return true;
}

}  // namespace engine
