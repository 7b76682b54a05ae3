#pragma once
// The clips under Sound/ the game plays, by the moment they belong to. Each is synthesised by
// the build from the recipe of the same name (tools/soundgen/clips); a new name needs a recipe.
#include <array>
#include <string_view>

namespace SoundNames {

/// A cash pile picked up.
inline constexpr std::string_view CashPickup = "cash_pickup";
/// One instalment paid on a pad (every spending step).
inline constexpr std::string_view PadTick = "pad_tick";
/// A purchase completed: a floor unlocked or levelled, a gate attribute up.
inline constexpr std::string_view Purchase = "purchase";
/// A robot paying at the factory gate.
inline constexpr std::string_view GatePay = "gate_pay";
/// A reward credited: the coins flying to the counter.
inline constexpr std::string_view RewardCoins = "reward_coins";
/// Any button tapped.
inline constexpr std::string_view ButtonTap = "button_tap";
/// A popup window opening.
inline constexpr std::string_view WindowOpen = "window_open";
/// The spin wheel starting to turn (the clip lasts about four seconds of slowing clicks).
inline constexpr std::string_view SpinStart = "spin_start";
/// The spin wheel's prize shown.
inline constexpr std::string_view SpinPrize = "spin_prize";
/// An achievement or a mission reward collected.
inline constexpr std::string_view Collect = "collect";

/// The looping background tunes, one per kind of factory (A, B, C).
inline constexpr std::array<std::string_view, 3> FactoryMusic = {"music_a", "music_b", "music_c"};

inline constexpr std::array<std::string_view, 10> Effects = {
    CashPickup, PadTick,    Purchase,  GatePay,   RewardCoins,
    ButtonTap,  WindowOpen, SpinStart, SpinPrize, Collect};

}  // namespace SoundNames
