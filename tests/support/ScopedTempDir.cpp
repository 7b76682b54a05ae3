/*
 * Creates a uniquely named temporary folder and removes it with its contents on destruction.
 */
#include "support/ScopedTempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace gs::test {

ScopedTempDir::ScopedTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "gearstack-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards pattern holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    mPath = pattern;
}

ScopedTempDir::~ScopedTempDir() {
    // File system errors land in ec instead of leaving the destructor as exceptions. Each folder
    // gets its permissions before increment tries to enter it.
    std::error_code ec;
    // Tests may leave folders without write permission behind; give them back first.
    for (auto it = std::filesystem::recursive_directory_iterator(mPath, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(mPath, ec);
}

}  // namespace gs::test
