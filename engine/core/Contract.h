#pragma once
// Two kinds of failure, kept apart:
//
// - A broken contract is a programming error: code called something the wrong way (a second
//   singleton forced into a taken slot, a message value read as the wrong type, a fixed step
//   begun inside another, money moved before the game data exists). GS_CONTRACT stops a debug
//   build on the spot, with the file and line; a release build logs the same line as an error
//   and the caller goes on down its failure path. It yields the condition, so it guards that
//   path:
//
//       if (!GS_CONTRACT(data != nullptr, "Wallet AddCoin: no initialised DataMgr")) return;
//
//   Where no failure path exists (a destroyed object dereferenced through its Ref would hand
//   the caller freed memory), ContractBrokenFatal stops every build.
//
// - A failure the code expects and recovers from (a missing file, a service not there yet) is
//   logged with GS_LOG_FAILURE, which adds the file and line, and the caller returns.
//
// Bad content (tables, templates, saves) is neither: it keeps its own plain error messages,
// since the people who fix it edit data, not code.
#include <source_location>
#include <string>
#include <string_view>

namespace engine {

/// Reports a broken contract at where: fatal in debug builds, an error line in release builds.
void ContractBroken(std::string_view message, std::source_location where);
/// A broken contract no caller can go on from (the next step would touch freed memory): the
/// line and, where the platform can tell, the calls that led there go to the log and stderr,
/// and the process stops, in every build.
[[noreturn]] void ContractBrokenFatal(std::string_view message, std::source_location where);
/// Logs an error line naming where the failure was noticed.
void LogFailure(std::string_view message, std::source_location where);

/// The text of a contract or failure line: the message, then "(file:line)" with the path from
/// the source tree's top folder.
std::string FailureLine(std::string_view message, std::source_location where);

}  // namespace engine

#define GS_CONTRACT(cond, message) \
    (static_cast<bool>(cond) ||    \
     (::engine::ContractBroken((message), std::source_location::current()), false))

#define GS_LOG_FAILURE(message) ::engine::LogFailure((message), std::source_location::current())
