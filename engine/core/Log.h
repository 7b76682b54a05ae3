#pragma once
// The engine's debug log: debug, info, warning and error lines to the console, optionally to a
// file, and to any capture a test opens. Messages are plain text; formatting happens at the call,
// and a debug line nobody takes is never formatted. The console and the file see lines at the
// log level and above (info by default); the same line said again and again is written once and
// then folded into one "… (×N)" line saying how many times it came again. Both sinks are
// buffered: warnings and errors reach them at once, other lines within a second or at Flush.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

void LogDebug(std::string_view message);
void LogInfo(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

namespace log {
/// Whether a debug line would reach anyone: a sink at the debug level or a capture.
bool DebugWanted();
}  // namespace log

template <class... A>
requires(sizeof...(A) > 0) void LogDebug(fmt::format_string<A...> f, A&&... args) {
    if (log::DebugWanted()) LogDebug(std::string_view(fmt::format(f, std::forward<A>(args)...)));
}
template <class... A>
requires(sizeof...(A) > 0) void LogInfo(fmt::format_string<A...> f, A&&... args) {
    LogInfo(std::string_view(fmt::format(f, std::forward<A>(args)...)));
}
template <class... A>
requires(sizeof...(A) > 0) void LogWarning(fmt::format_string<A...> f, A&&... args) {
    LogWarning(std::string_view(fmt::format(f, std::forward<A>(args)...)));
}
template <class... A>
requires(sizeof...(A) > 0) void LogError(fmt::format_string<A...> f, A&&... args) {
    LogError(std::string_view(fmt::format(f, std::forward<A>(args)...)));
}

namespace log {
/// Adds a file sink appending to path, rotated to "<path>.1" beyond maxBytes; returns false
/// (and logs why) for a missing folder or anything but a regular file, links included.
bool OpenFile(const std::string& path, size_t maxBytes = 8u << 20);
/// The same, with the reason in `error` instead of the log, for callers that report it
/// themselves.
bool OpenFile(const std::string& path, std::string& error, size_t maxBytes = 8u << 20);
/// Removes every file sink (tests; the game keeps its file to the end).
void CloseFiles();
/// The text with line breaks, tabs, other control characters and backslashes escaped, so a
/// value from outside always prints on one line.
std::string Printable(std::string_view text);
/// Console output on or off (tests keep the console quiet).
void SetConsole(bool enabled);
/// The lowest level the console and the file write (info unless set).
void SetLevel(LogLevel level);
LogLevel Level();
/// "debug", "info", "warning" or "error"; false for anything else.
bool ParseLevel(std::string_view name, LogLevel& out);
/// Flushes every sink (called at quit and before the process exits).
void Flush();
/// Flushes when the buffered lines have waited a second or more; the frame loop calls it.
void FlushIfDue();
}  // namespace log

/// Records every line logged while it is alive. Tests read it; it never reaches the console.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return mLines; }
    bool Contains(std::string_view text) const;
    /// Index of the first line containing text at or after `from`, or -1.
    int Find(std::string_view text, int from = 0) const;
    int Count(LogLevel level) const;
    void Clear() { mLines.clear(); }

    void Append(LogLevel level, std::string text) { mLines.push_back({level, std::move(text)}); }

private:
    std::vector<Line> mLines;
};

}  // namespace engine
