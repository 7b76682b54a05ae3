/*
 * Checks how the default data folder is chosen from the environment, and how missing folders are
 * created with access for the owner only. EnvOverride changes the process environment for the
 * first test and restores it when it goes out of scope, even if an assertion ends the test early.
 */
#include "engine/store/DataDir.h"

#include "engine/core/Log.h"
#include "support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>

using engine::DataDir;
namespace fs = std::filesystem;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvOverride {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. The loop below sets XDG_DATA_HOME four
        // times, and a later save would record a test value as the original.
        if (!mSaved.count(name)) {
            const char* old = std::getenv(name);
            // The text is copied because setenv may invalidate the pointer from getenv. An empty
            // optional means the variable was unset, which differs from set but empty.
            mSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        for (auto& [name, value] : mSaved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> mSaved;
};

TEST(DataDir, DefaultFollowsXdgDataHomeElseTheHomeFolder) {
    EnvOverride env;
    env.Set("HOME", "/home/player");
    struct {
        const char* xdg;
        const char* want;
    } cases[] = {
        {"/data/xdg", "/data/xdg/gearstack"},
        {nullptr, "/home/player/.local/share/gearstack"},
        {"", "/home/player/.local/share/gearstack"},
        // The base-directory rules ignore a relative XDG_DATA_HOME.
        {"relative/dir", "/home/player/.local/share/gearstack"},
    };
    for (auto& c : cases) {
        env.Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataDir::Default(), fs::path(c.want)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataDir, EnsureCreatesEveryMissingLevelForTheOwnerOnly) {
    gs::test::ScopedTempDir tmp;
    fs::path dir = tmp.Path() / "share" / "gearstack";
    ASSERT_TRUE(DataDir::Ensure(dir));
    for (const fs::path& level : {tmp.Path() / "share", dir}) {
        struct stat st {};
        ASSERT_EQ(stat(level.c_str(), &st), 0);
        // The mask drops the file type bits and leaves the permissions.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << level;
    }
    EXPECT_TRUE(DataDir::Ensure(dir)) << "an existing folder is fine";

    // A plain file stands where a parent folder is needed, so creation must fail.
    std::ofstream(tmp.Path() / "file") << "x";
    engine::LogCapture log;
    EXPECT_FALSE(DataDir::Ensure(tmp.Path() / "file" / "gearstack"));
    EXPECT_TRUE(log.Contains("Cannot create data folder"));
}

}  // namespace
