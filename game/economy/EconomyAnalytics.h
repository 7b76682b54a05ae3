#pragma once
// The economy's analytics events, in the texts the analytics service receives.
#include <string_view>

namespace EconomyAnalytics {

/// A design event such as "FactoryUnlock:0001".
void DesignEvent(std::string_view name);
/// A floor opened: "production:{world}:{floor id}".
void ProductionEvent(int worldID, int index);

}  // namespace EconomyAnalytics
