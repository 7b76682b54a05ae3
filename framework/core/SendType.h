#pragma once
// The ids of the game's message bus and the values each message carries.
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

// Game types that travel on the bus. The framework only passes them along; the game defines
// them; CurrencyType is `enum class CurrencyType : int32_t { Cash = 0, Diamond = 1 }`.
class FloorInfo;
class TipInfo;
enum class CurrencyType : int32_t;

/// Message ids (there is no id 0). The comment names the payload, element by element.
enum class SendType : int32_t {
    LoadingProgress = 1,           // float progress
    ReloadLayout = 2,              // empty
    UnlockAllView = 3,             // empty
    SpeedBoostOpen = 4,            // bool: true when the boost starts, false when it runs out
    SpendCoin = 5,                 // double coins just spent (> 0)
    FloorEarnCoin = 6,             // never sent
    FloorUnlock = 7,               // FloorInfo* the floor just unlocked
    FloorUpgrade = 8,              // FloorInfo* the floor just levelled
    FloorUnlockTimeChange = 9,     // empty
    FloorPrestigeUpgrade = 10,     // int FloorID
    ShowTip = 11,                  // TipInfo*
    ShowFlyReward = 12,            // empty
    ShowFlyCoin = 13,              // CurrencyType, Vector3 world start position, int icon count
    MissionTip = 14,               // empty
    MissionValueChange = 15,       // empty
    MissionComplete = 16,          // int MissionIndex
    AchievementCanComplete = 17,   // int FactoryID of the achievement record
    AchievementProfitChange = 18,  // empty
    BuffChangeProfit = 19,         // empty
    ResearchRefresh = 20,          // empty
    FactoryChange = 21,            // empty
    CoinChange = 22,               // double new balance, double old balance
    DiamondChange = 23,            // double new balance, double old balance
    FactoryUpgrade = 24,           // empty
};

/// The id's name ("FloorUnlock"); an unknown value gives its number.
std::string ToString(SendType id);

/// One element of a message payload.
using MsgValue =
    std::variant<bool, int, float, double, CurrencyType, engine::Vector3, FloorInfo*, TipInfo*>;
/// A message payload; an empty message is an empty list, never a missing one.
using MsgPayload = std::vector<MsgValue>;

namespace sendtype_detail {
void BadMsgArg(size_t index, size_t count, const std::type_info& wanted,
               std::source_location where);
}

/// The payload element at index as a T. A missing element or one of another type breaks the
/// message's contract (sender and receiver disagree): fatal in debug builds; in release builds
/// it is logged with the reader's file and line and T{} is returned.
template <class T>
T MsgArg(const MsgPayload& payload, size_t index,
         std::source_location where = std::source_location::current()) {
    if (index < payload.size())
        if (const T* value = std::get_if<T>(&payload[index])) return *value;
    sendtype_detail::BadMsgArg(index, payload.size(), typeid(T), where);
    return T{};
}
