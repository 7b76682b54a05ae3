#pragma once
// The analytics services of the publisher's bundle, as sinks: every event goes to the debug log
// and, one JSON object per line ({"name", "service", "parameters", "time"}, the time in
// wall-clock Unix seconds), to a file in the data folder. A file that cannot be written is
// reported once per failing stretch and never stops the game; the log keeps every event.
#include "engine/core/EngineState.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Appends from now on to the file (created when missing).
    static void Open(const std::filesystem::path& file);
    /// Stops writing to the file; events still reach the log.
    static void Close();
    static const std::filesystem::path& Path();

    /// Records one event of a service ("design", "social").
    static void Track(std::string_view service, std::string_view name,
                      const nlohmann::json& parameters = nlohmann::json::object());

    static std::unique_ptr<ModuleState> NewContextState();
};

}  // namespace engine
