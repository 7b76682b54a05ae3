#include "engine/core/AppendFile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace engine {
namespace {

ssize_t SystemWrite(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

WriteFunction gWrite = &SystemWrite;

}  // namespace

void SetWriteFunctionForTesting(WriteFunction write) {
    gWrite = write ? write : &SystemWrite;
}

bool AppendWhole(int fd, std::string_view data, size_t sizeBefore, std::string& error) {
    size_t written = 0;
    while (written < data.size()) {
        ssize_t n = gWrite(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(n == 0 ? ENOSPC : errno);
            // A torn line would run into the next one; the file keeps only whole lines. Should
            // even that fail, nothing more can be done about it here.
            if (written > 0) {
                int cut = ::ftruncate(fd, static_cast<off_t>(sizeBefore));
                (void)cut;
            }
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace engine
