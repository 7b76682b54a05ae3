/*
 * Turns message ids into readable names for logs, and reports payload reads that do not match what
 * was sent.
 */
#include "framework/core/SendType.h"

#include "engine/core/Contract.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/TypeName.h"

#include <array>
#include <string_view>

namespace {

// Indexed by the id's number, so the order must follow SendType; the empty entry fills slot 0,
// which no id uses. A new id needs its name here and a larger array size.
constexpr std::array<std::string_view, 25> kNames = {
    "",
    "LoadingProgress",
    "ReloadLayout",
    "UnlockAllView",
    "SpeedBoostOpen",
    "SpendCoin",
    "FloorEarnCoin",
    "FloorUnlock",
    "FloorUpgrade",
    "FloorUnlockTimeChange",
    "FloorPrestigeUpgrade",
    "ShowTip",
    "ShowFlyReward",
    "ShowFlyCoin",
    "MissionTip",
    "MissionValueChange",
    "MissionComplete",
    "AchievementCanComplete",
    "AchievementProfitChange",
    "BuffChangeProfit",
    "ResearchRefresh",
    "FactoryChange",
    "CoinChange",
    "DiamondChange",
    "FactoryUpgrade",
};

}  // namespace

std::string ToString(SendType id) {
    auto index = static_cast<int32_t>(id);
    // Slot 0 is excluded too, so 0 gives its number instead of an empty name: 24 gives
    // "FactoryUpgrade", 25 gives "25".
    if (index >= 1 && index < static_cast<int32_t>(kNames.size()))
        return std::string(kNames[static_cast<size_t>(index)]);
    return engine::NumberFormat::General(index, 15);
}

namespace sendtype_detail {

// An index equal to or above count means the element is missing; otherwise it holds another type.
// MsgArg passes its caller's location as where.
void BadMsgArg(size_t index, size_t count, const std::type_info& wanted,
               std::source_location where) {
    engine::ContractBroken(fmt::format("Message value {0} of {1} is not a {2}", index, count,
                                       engine::TypeName(wanted)),
                           where);
}

}  // namespace sendtype_detail
