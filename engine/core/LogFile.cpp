#include "engine/core/LogFile.h"

#include "engine/core/AppendFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Opens for appending without following a final symbolic link, without blocking on a pipe
// that has no reader, and keeps the descriptor only for a regular file.
int OpenRegularForAppend(const std::string& path, size_t& size, std::string& error) {
    const std::filesystem::path file(path);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        error = "the folder " + folder.string() + " does not exist";
        return -1;
    }
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "it is not a regular file";
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
    size = static_cast<size_t>(st.st_size);
    return fd;
}

}  // namespace

std::shared_ptr<LogFileSink> LogFileSink::Open(const std::string& path, size_t maxBytes,
                                               std::string& error) {
    size_t size = 0;
    int fd = OpenRegularForAppend(path, size, error);
    if (fd < 0) return nullptr;
    return std::shared_ptr<LogFileSink>(new LogFileSink(path, fd, size, maxBytes));
}

namespace {
constexpr size_t kBufferBytes = 64u << 10;
}  // namespace

LogFileSink::~LogFileSink() {
    WritePending();
    if (mFd >= 0) ::close(mFd);
}

void LogFileSink::sink_it_(const spdlog::details::log_msg& msg) {
    if (mFd < 0) return;
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    const size_t written = mSize + mPending.size();
    if (written > 0 && written + line.size() > mMaxBytes) {
        WritePending();
        Rotate();
    }
    if (mFd < 0) return;
    mPending.append(line.data(), line.size());
    mPendingEnds.push_back(mPending.size());
    if (mPending.size() >= kBufferBytes) WritePending();
}

void LogFileSink::WritePending() {
    if (mPending.empty()) return;
    std::string pending = std::move(mPending);
    std::vector<size_t> ends = std::move(mPendingEnds);
    mPending.clear();
    mPendingEnds.clear();
    if (mFd < 0) return;
    if (mLostLines == 0) {
        std::string error;
        if (AppendWhole(mFd, pending, mSize, error)) {
            mSize += pending.size();
            return;
        }
    }
    // Short of room (now or before): line by line, so what fits is kept whole.
    size_t from = 0;
    for (size_t end : ends) {
        WriteLine(std::string_view(pending).substr(from, end - from));
        from = end;
    }
}

void LogFileSink::WriteLine(std::string_view line) {
    if (mLostLines > 0 && !mLostReason.empty()) {
        // The first line that fits again says what is missing before it.
        std::string note =
            fmt::format("[log] {} lines were lost here: {}\n", mLostLines, mLostReason);
        std::string error;
        if (!AppendWhole(mFd, note, mSize, error)) {
            ++mLostLines;
            return;
        }
        mSize += note.size();
        mLostLines = 0;
    }
    std::string error;
    if (AppendWhole(mFd, line, mSize, error)) {
        mSize += line.size();
        return;
    }
    // A full volume costs log lines, not the game; it is said once, on the console.
    ++mLostLines;
    mLostReason = error;
    if (!mToldLoss) {
        mToldLoss = true;
        std::fprintf(stderr,
                     "gearstack: the log file %s cannot be written (%s); its lines are lost until "
                     "there is room again, the game goes on\n",
                     mPath.c_str(), error.c_str());
    }
}

void LogFileSink::Rotate() {
    ::close(mFd);
    mFd = -1;
    const std::string old = mPath + ".1";
    // rename replaces "<name>.1" itself, even when that is a link, and never writes through it.
    if (::rename(mPath.c_str(), old.c_str()) != 0) {
        std::fprintf(stderr, "gearstack: cannot rotate the log file %s: %s\n", mPath.c_str(),
                     std::strerror(errno));
        return;
    }
    std::string error;
    mFd = OpenRegularForAppend(mPath, mSize, error);
    if (mFd < 0)
        std::fprintf(stderr, "gearstack: log file %s stops: %s\n", mPath.c_str(), error.c_str());
}

}  // namespace engine
