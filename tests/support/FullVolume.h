#pragma once
// Makes the engine's appending writes (AppendWhole: the log file, analytics) meet a volume that
// fills up: once `room` more bytes are written, the write that crosses it writes what fits and
// every later one fails with ENOSPC, until SetRoom gives room again.
#include <cstddef>

namespace gs::test {

class FullVolume {
public:
    explicit FullVolume(size_t room);
    ~FullVolume();
    FullVolume(const FullVolume&) = delete;
    FullVolume& operator=(const FullVolume&) = delete;

    void SetRoom(size_t room);
};

}  // namespace gs::test
