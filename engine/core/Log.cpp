/*
 * Hands each line to the open captures first, whatever its level, and then, if it reaches the set
 * level, through repeat folding to one spdlog logger that feeds the console and any file sinks.
 * Everything works on one shared LogState made on first use. Lines below warning stay buffered
 * until a flush, which the next written line triggers once a second has passed.
 */
#include "engine/core/Log.h"

#include "engine/core/LogFile.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Lines wait here until a flush, a warning or a full buffer: one write for many lines instead
// of one each.
constexpr size_t kBufferBytes = 32u << 10;
constexpr auto kFlushEvery = std::chrono::seconds(1);
// A line repeated without end still shows its count now and then.
constexpr size_t kMaxFold = 10000;

// The spdlog base class holds its mutex around sink_it_ and flush_, so Write takes no lock itself.
class ConsoleSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    ~ConsoleSink() override { Write(); }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        mPending.append(line.data(), line.size());
        if (mPending.size() >= kBufferBytes) Write();
    }
    void flush_() override { Write(); }

private:
    void Write() {
        if (mPending.empty()) return;
        std::fwrite(mPending.data(), 1, mPending.size(), stderr);
        std::fflush(stderr);
        mPending.clear();
    }
    std::string mPending;
};

spdlog::level::level_enum SpdLevel(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::vector<LogCapture*> captures;
    LogLevel level = LogLevel::Info;
    // The last line the sinks took, and how many times it came again since.
    LogLevel lastLevel = LogLevel::Info;
    std::string last;
    // False at the start and after Flush or SetLevel, when the next line must print even if it
    // equals the last one.
    bool hasLast = false;
    // Counts only the copies held back, not the one already printed.
    size_t repeats = 0;
    std::chrono::steady_clock::time_point flushedAt = std::chrono::steady_clock::now();

    LogState() {
        console = std::make_shared<ConsoleSink>();
        logger = std::make_shared<spdlog::logger>("gearstack", console);
        logger->set_level(SpdLevel(level));
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->flush_on(spdlog::level::warn);
    }
    ~LogState() {
        // A count still pending would otherwise be lost, as the logger knows nothing of it.
        EndFold();
        logger->flush();
    }

    void Emit(LogLevel at, std::string_view message) { logger->log(SpdLevel(at), message); }
    /// Writes how many times the last line came again, if it did.
    void EndFold() {
        if (repeats == 0) return;
        // A line logged four times prints once, then again with (×3). The count goes straight to
        // the sinks, so captures don't see it.
        Emit(lastLevel, fmt::format("{} … (×{})", last, repeats));
        repeats = 0;
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Before the level check and the folding, so a capture gets debug lines at any level and every
    // repeat separately.
    for (LogCapture* c : s.captures) c->Append(level, std::string(message));
    if (level < s.level) return;
    if (s.hasLast && level == s.lastLevel && message == s.last) {
        // Ending the fold here keeps the last line remembered: after the first print and 10000
        // repeats the count appears, and the next copy starts again at 1 instead of printing in
        // full.
        if (++s.repeats >= kMaxFold) s.EndFold();
    } else {
        s.EndFold();
        s.Emit(level, message);
        s.lastLevel = level;
        s.last.assign(message);
        s.hasLast = true;
    }
    log::FlushIfDue();
}

}  // namespace

void LogDebug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void LogInfo(std::string_view message) {
    Write(LogLevel::Info, message);
}
void LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

namespace log {

bool OpenFile(const std::string& path, size_t maxBytes) {
    std::string error;
    if (OpenFile(path, error, maxBytes)) return true;
    LogError("Cannot open log file {}: {}", Printable(path), error);
    return false;
}

bool OpenFile(const std::string& path, std::string& error, size_t maxBytes) {
    auto sink = LogFileSink::Open(path, maxBytes, error);
    if (!sink) return false;
    // The logger's own pattern was handed only to the sinks it had at construction, so a later one
    // needs it set here.
    sink->set_pattern("[%H:%M:%S.%e] [%l] %v");
    State().logger->sinks().push_back(sink);
    return true;
}

void CloseFiles() {
    auto& sinks = State().logger->sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [](const auto& s) {
                                   // The cast tells file sinks from the console sink, which stays
                                   // in the list.
                                   return std::dynamic_pointer_cast<LogFileSink>(s) != nullptr;
                               }),
                sinks.end());
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, because where char is signed the bytes of UTF-8 text would be negative and
        // count as control characters below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out += ch;
    }
    return out;
}

void SetConsole(bool enabled) {
    // Set on the sink, not the logger, so file sinks go on writing while the console is off.
    State().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

bool DebugWanted() {
    const auto& s = State();
    return s.level == LogLevel::Debug || !s.captures.empty();
}

void SetLevel(LogLevel level) {
    auto& s = State();
    // Must come before the level changes: raising it from info to error first would make the
    // logger drop the count of a folded info line.
    s.EndFold();
    s.hasLast = false;
    s.level = level;
    s.logger->set_level(SpdLevel(level));
}

LogLevel Level() {
    return State().level;
}

bool ParseLevel(std::string_view name, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
        {"debug", LogLevel::Debug},
        {"info", LogLevel::Info},
        {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}};
    for (const auto& [text, level] : kNames)
        if (name == text) {
            out = level;
            return true;
        }
    // On an unknown name out keeps its old value.
    return false;
}

void Flush() {
    auto& s = State();
    s.EndFold();
    s.hasLast = false;  // the next line shows, whatever it says
    s.logger->flush();
    s.flushedAt = std::chrono::steady_clock::now();
}

// Leaves a running fold open, unlike Flush, so a line repeated over many seconds doesn't print
// afresh at each timed flush.
void FlushIfDue() {
    auto& s = State();
    const auto now = std::chrono::steady_clock::now();
    if (now - s.flushedAt < kFlushEvery) return;
    s.flushedAt = now;
    s.logger->flush();
}

}  // namespace log

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    // Write calls Append through these raw pointers, so a capture must leave the list before it
    // dies.
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return Find(text) >= 0;
}

int LogCapture::Find(std::string_view text, int from) const {
    // A negative start counts as 0, and one past the end finds nothing.
    for (int i = std::max(from, 0); i < static_cast<int>(mLines.size()); ++i)
        if (mLines[i].text.find(text) != std::string::npos) return i;
    return -1;
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(mLines.begin(), mLines.end(),
                                          [level](const Line& l) { return l.level == level; }));
}

}  // namespace engine
