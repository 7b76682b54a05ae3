/*
 * Replaces the engine's write function with one drawing on a single byte budget, so a second
 * FullVolume overwrites the first one's room.
 */
#include "support/FullVolume.h"

#include "engine/core/AppendFile.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace gs::test {
namespace {

size_t gRoom = 0;

ssize_t WriteWithinRoom(int fd, const void* data, size_t size) {
    if (gRoom == 0) {
        errno = ENOSPC;
        return -1;
    }
    // With 10 bytes left, a 25-byte write returns 10 and the next fails.
    const size_t n = std::min(size, gRoom);
    ssize_t written = ::write(fd, data, n);
    if (written > 0) gRoom -= static_cast<size_t>(written);
    return written;
}

}  // namespace

FullVolume::FullVolume(size_t room) {
    gRoom = room;
    engine::SetWriteFunctionForTesting(&WriteWithinRoom);
}

FullVolume::~FullVolume() {
    engine::SetWriteFunctionForTesting(nullptr);
}

void FullVolume::SetRoom(size_t room) {
    gRoom = room;
}

}  // namespace gs::test
