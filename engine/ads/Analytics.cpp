/*
 * Each tracked event is logged first and then appended as one JSON line to the file chosen with
 * Open. The path, the stream and the failure flag share one state slot. The stream is opened
 * lazily by the first event that needs it and dropped after a failed write, so each later event is
 * a fresh attempt.
 */
#include "engine/ads/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

struct State {
    std::filesystem::path path;
    std::unique_ptr<std::FILE, FileCloser> file;
    bool failing = false;  // the last write failed; the next failure is not reported again
};

StateSlot<State> sState;

// Quotes errno, so it has to be called straight after the failed operation.
void ReportFailure(State& s, const char* what) {
    if (s.failing) return;
    s.failing = true;
    LogError("Analytics: cannot {} {}: {}; events go to the log only until it works again", what,
             log::Printable(s.path.string()), std::strerror(errno));
}

bool Append(State& s, const std::string& line) {
    // No path means no file was asked for, which counts as success.
    if (s.path.empty()) return true;
    if (!s.file) {
        // Cleared so that a failure cannot be reported with an error left over from an earlier
        // call.
        errno = 0;
        s.file.reset(std::fopen(s.path.string().c_str(), "ab"));
        if (!s.file) {
            ReportFailure(s, "open");
            return false;
        }
    }
    errno = 0;
    bool ok = std::fwrite(line.data(), 1, line.size(), s.file.get()) == line.size();
    // The flush stands left of the && so that it runs even after a short write. Flushing per event
    // hands each line to the system before the next one is tracked.
    ok = std::fflush(s.file.get()) == 0 && ok;
    if (!ok) {
        ReportFailure(s, "write to");
        // Reopen on the next event: the stream may hold a half-written line in error state.
        s.file.reset();
        return false;
    }
    if (s.failing) LogInfo("Analytics: writing to {} again", log::Printable(s.path.string()));
    s.failing = false;
    return true;
}

}  // namespace

void Analytics::Open(const std::filesystem::path& file) {
    State& s = *sState;
    // Only the old stream is closed here; a path that cannot be opened shows up at the next event.
    s.file.reset();
    s.failing = false;
    s.path = file;
}

void Analytics::Close() {
    State& s = *sState;
    s.file.reset();
    s.path.clear();
    s.failing = false;
}

const std::filesystem::path& Analytics::Path() {
    return sState->path;
}

void Analytics::Track(std::string_view service, std::string_view name,
                      const nlohmann::json& parameters) {
    // Parameters that are not an object are left out of the log line and become {} in the file.
    const bool hasParameters = parameters.is_object() && !parameters.empty();
    if (hasParameters)
        LogInfo("[analytics] {} event {} {}", service, name, parameters.dump());
    else
        LogInfo("[analytics] {} event {}", service, name);
    nlohmann::json line = {
        {"name", name},
        {"service", service},
        {"parameters", parameters.is_object() ? parameters : nlohmann::json::object()},
        {"time", WallClock::NowUnix()},
    };
    // Replace, not throw, on text that is not UTF-8: an event is never worth a crash.
    Append(*sState, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

std::unique_ptr<ModuleState> Analytics::NewContextState() {
    return sState.InstallFresh();
}

}  // namespace engine
