#include "game/economy/EconomyAnalytics.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace EconomyAnalytics {

void DesignEvent(std::string_view name) {
    // wired by: analytics — the design-event sink replaces this log line.
    engine::LogInfo("[analytics] design event {}", name);
}

void ProductionEvent(int worldID, int index) {
    DesignEvent(fmt::format("production:{}:{}", worldID, index));
}

}  // namespace EconomyAnalytics
