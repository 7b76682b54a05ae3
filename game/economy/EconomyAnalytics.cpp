/*
 * Passes the economy's design and production events straight on to SDKBundle and keeps no state.
 */
#include "game/economy/EconomyAnalytics.h"

#include "game/ads/SDKBundle.h"

namespace EconomyAnalytics {

void DesignEvent(std::string_view name) {
    Orbwell::SDKBundle::NewDesignEvent(name);
}

void ProductionEvent(int worldID, int index) {
    Orbwell::SDKBundle::GameProductionEvent(worldID, index);
}

}  // namespace EconomyAnalytics
