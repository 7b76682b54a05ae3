#include "engine/core/Log.h"

#include "engine/core/LogFile.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> console;
    std::vector<LogCapture*> captures;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        logger = std::make_shared<spdlog::logger>("gearstack", console);
        logger->set_level(spdlog::level::info);
        logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view message) {
    auto& s = State();
    switch (level) {
        case LogLevel::Info:
            s.logger->info(message);
            break;
        case LogLevel::Warning:
            s.logger->warn(message);
            break;
        case LogLevel::Error:
            s.logger->error(message);
            break;
    }
    for (LogCapture* c : s.captures) c->Append(level, std::string(message));
}

}  // namespace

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
    sink->set_pattern("[%H:%M:%S.%e] [%l] %v");
    State().logger->sinks().push_back(sink);
    return true;
}

void CloseFiles() {
    auto& sinks = State().logger->sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(),
                               [](const auto& s) {
                                   return std::dynamic_pointer_cast<LogFileSink>(s) != nullptr;
                               }),
                sinks.end());
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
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
    State().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

void Flush() {
    State().logger->flush();
}

}  // namespace log

LogCapture::LogCapture() {
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return Find(text) >= 0;
}

int LogCapture::Find(std::string_view text, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(mLines.size()); ++i)
        if (mLines[i].text.find(text) != std::string::npos) return i;
    return -1;
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(mLines.begin(), mLines.end(),
                                          [level](const Line& l) { return l.level == level; }));
}

}  // namespace engine
