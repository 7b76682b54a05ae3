#pragma once
// The debug log's file: appended to, never truncated, opened only as a regular file (a symbolic
// link, a device or a pipe is refused) in a folder that already exists, and kept to a size by
// moving a full file to "<name>.1" (replacing the previous one) and starting a new one. On a full
// volume it keeps whole lines only, says once on the console that lines are lost, and notes how
// many in the file when it can write again. Lines are gathered and written many at a time, when
// the logger flushes (at once for warnings and errors) or the gathered lines fill a buffer.
#include <spdlog/sinks/base_sink.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    static constexpr size_t kDefaultMaxBytes = 8u << 20;

    /// The sink, or null with the reason in error.
    static std::shared_ptr<LogFileSink> Open(const std::string& path, size_t maxBytes,
                                             std::string& error);
    ~LogFileSink() override;
    LogFileSink(const LogFileSink&) = delete;
    LogFileSink& operator=(const LogFileSink&) = delete;

    const std::string& Path() const { return mPath; }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override { WritePending(); }

private:
    LogFileSink(std::string path, int fd, size_t size, size_t maxBytes)
        : mPath(std::move(path)), mFd(fd), mSize(size), mMaxBytes(maxBytes) {}
    void Rotate();
    void WritePending();
    /// Appends one line, or counts it as lost on a full volume.
    void WriteLine(std::string_view line);

    std::string mPath;
    int mFd = -1;
    size_t mSize = 0;
    size_t mMaxBytes = kDefaultMaxBytes;
    // Formatted lines not yet written, and where each ends.
    std::string mPending;
    std::vector<size_t> mPendingEnds;
    // Lines that could not be written (a full volume), and why; noted in the file once it can
    // be written again.
    size_t mLostLines = 0;
    std::string mLostReason;
    bool mToldLoss = false;
};

}  // namespace engine
