#include "engine/ads/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include "engine/core/AppendFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

struct State {
    std::filesystem::path path;
    int fd = -1;
    size_t size = 0;       // the file's length: where the next line starts
    bool failing = false;  // the last write failed; the next failure is not reported again
    std::string reason;

    void CloseFile() {
        if (fd < 0) return;
        // What was written is on the storage before the game goes away.
        ::fdatasync(fd);
        ::close(fd);
        fd = -1;
    }
    ~State() { CloseFile(); }
};

StateSlot<State> sState;

void ReportFailure(State& s, const char* what, const std::string& reason) {
    if (s.failing) return;
    s.failing = true;
    LogError("Analytics: cannot {} {}: {}; events go to the log only until it works again", what,
             log::Printable(s.path.string()), reason);
}

bool Append(State& s, const std::string& line) {
    if (s.path.empty()) return true;
    if (s.fd < 0) {
        s.fd = ::open(s.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        struct stat st {};
        if (s.fd < 0 || ::fstat(s.fd, &st) != 0) {
            ReportFailure(s, "open", std::strerror(errno));
            s.CloseFile();
            return false;
        }
        s.size = static_cast<size_t>(st.st_size);
    }
    // Whole lines only: a line cut short by a full volume is taken back, so the file stays one
    // JSON object per line and keeps every line written before.
    std::string error;
    if (!AppendWhole(s.fd, line, s.size, error)) {
        ReportFailure(s, "write to", error);
        return false;
    }
    s.size += line.size();
    if (s.failing) LogInfo("Analytics: writing to {} again", log::Printable(s.path.string()));
    s.failing = false;
    return true;
}

}  // namespace

void Analytics::Open(const std::filesystem::path& file) {
    State& s = *sState;
    s.CloseFile();
    s.failing = false;
    s.path = file;
}

void Analytics::Close() {
    State& s = *sState;
    s.CloseFile();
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
