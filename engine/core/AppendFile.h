#pragma once
// Appending whole lines to a file that may run out of room: a line is written entirely or not
// at all, so a full volume costs the lines that did not fit, never the file's earlier lines or
// the shape of the next one.
#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace engine {

/// Writes `data` at the end of `fd` (opened with O_APPEND), whose length before the call is
/// `sizeBefore`. When only part of it could be written, that part is cut off again. False with
/// the reason (strerror) in `error` when the data could not be written whole.
bool AppendWhole(int fd, std::string_view data, size_t sizeBefore, std::string& error);

/// The write(2) AppendWhole uses; tests put one in that fails the way a full volume does.
using WriteFunction = ssize_t (*)(int fd, const void* data, size_t size);
void SetWriteFunctionForTesting(WriteFunction write);

}  // namespace engine
