#pragma once
// The game's status machine: sub-statuses are single bits, statuses are sets of them.
#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace Vornex::Mgrs {

enum class SubGameStatus : int32_t {
    Idle = 1,
    Ready = 2,
    Running = 4,
    Continue = 16,
    Pause = 32,
    EndSuccess = 64,
    EndFail = 128,
};

enum class GameStatus : int32_t {
    Idle = 1,
    Ready = 2,
    Running = 20,  // Running | Continue
    Pause = 32,
    End = 192,  // EndSuccess | EndFail
};

/// The first status, in ascending value, that shares a bit with the sub-status; Idle if none.
GameStatus ToGameStatus(SubGameStatus subStatus);

std::string_view ToString(GameStatus status);
std::string_view ToString(SubGameStatus status);

struct GameStatusData {
    GameStatusData() = default;
    GameStatusData(GameStatus oldStatus, GameStatus newStatus, SubGameStatus newSubStatus)
        : OldStatus(oldStatus), NewStatus(newStatus), NewSubStatus(newSubStatus) {}

    GameStatus OldStatus = GameStatus::Idle;
    GameStatus NewStatus = GameStatus::Idle;
    SubGameStatus NewSubStatus = SubGameStatus::Idle;
};

/// The members' names are the preference keys of the matching persistent properties.
enum class BaseCfgTypes : int32_t {
    Sound = 0,
    Vibration = 1,
    PlaySeconds = 2,
    LastTime = 3,
    Coin = 4,
    Diamond = 5,
};

std::string_view ToString(BaseCfgTypes type);

}  // namespace Vornex::Mgrs

template <>
struct engine::EnumTraits<Vornex::Mgrs::GameStatus> {
    using E = Vornex::Mgrs::GameStatus;
    static constexpr EnumMember<E> Members[] = {{"Idle", E::Idle},
                                                {"Ready", E::Ready},
                                                {"Running", E::Running},
                                                {"Pause", E::Pause},
                                                {"End", E::End}};
};

template <>
struct engine::EnumTraits<Vornex::Mgrs::SubGameStatus> {
    using E = Vornex::Mgrs::SubGameStatus;
    static constexpr EnumMember<E> Members[] = {
        {"Idle", E::Idle},         {"Ready", E::Ready}, {"Running", E::Running},
        {"Continue", E::Continue}, {"Pause", E::Pause}, {"EndSuccess", E::EndSuccess},
        {"EndFail", E::EndFail}};
};

template <>
struct engine::EnumTraits<Vornex::Mgrs::BaseCfgTypes> {
    using E = Vornex::Mgrs::BaseCfgTypes;
    static constexpr EnumMember<E> Members[] = {
        {"Sound", E::Sound},       {"Vibration", E::Vibration}, {"PlaySeconds", E::PlaySeconds},
        {"LastTime", E::LastTime}, {"Coin", E::Coin},           {"Diamond", E::Diamond}};
};
