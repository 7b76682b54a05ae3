#include "engine/core/Contract.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#include <unistd.h>
#define GS_HAS_BACKTRACE 1
#endif

namespace engine {

namespace {

// Build machines put the tree in different places; the line names the file from the tree's top
// so it reads the same everywhere. Every file is compiled the way this one is, so this file's
// own path tells where the tree starts.
std::string_view TreePath(std::string_view path) {
    constexpr std::string_view kSelf = __FILE__;
    constexpr std::string_view kFromTop = "engine/core/Contract.cpp";
    constexpr std::string_view kRoot =
        kSelf.ends_with(kFromTop) ? kSelf.substr(0, kSelf.size() - kFromTop.size()) : "";
    return path.starts_with(kRoot) ? path.substr(kRoot.size()) : path;
}

}  // namespace

std::string FailureLine(std::string_view message, std::source_location where) {
    return fmt::format("{} ({}:{})", message, TreePath(where.file_name()), where.line());
}

void LogFailure(std::string_view message, std::source_location where) {
    LogError(FailureLine(message, where));
}

void ContractBroken(std::string_view message, std::source_location where) {
    const std::string line = FailureLine(message, where);
    LogError(line);
#ifdef NDEBUG
    return;
#else
    // Straight to stderr as well: tests keep the log console quiet, and the process ends now.
    std::fprintf(stderr, "Contract broken: %s\n", line.c_str());
    log::Flush();
    std::abort();
#endif
}

void ContractBrokenFatal(std::string_view message, std::source_location where) {
    const std::string line = FailureLine(message, where);
    LogError(line);
    std::fprintf(stderr, "Contract broken: %s\n", line.c_str());
#ifdef GS_HAS_BACKTRACE
    // The check sits in a shared helper; the calls above it say which code broke the contract.
    void* frames[32];
    const int count = backtrace(frames, 32);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
#endif
    log::Flush();
    std::abort();
}

}  // namespace engine
