/*
 * Pairs each enumeration with an engine::EnumTraits specialization holding its type name and a
 * constexpr list of member names and values, which is where generic code finds the text for a
 * value. An enum and its list are written separately, so a new member needs a row in Members as
 * well. The values are spelled out because cells may hold them: renumbering a member would change
 * the meaning of existing table data.
 */
#pragma once
// The enumerations that table columns hold. Cells name a member (letter case ignored) or give
// its decimal value.
#include "framework/data/EnumTraits.h"

enum class RewardType { Coin = 0, Item = 1, Diamond = 2 };
// Starts at 1, so a value-initialized FactoryType{} equals no member and has no row in the list
// below.
enum class FactoryType { A = 1, B = 2, C = 3 };
enum class TipGiftType { None = 0, Cash = 1, GoldProduct = 2 };
enum class TipGuideType {
    Upgrade = 0,
    Research = 1,
    Achievement = 2,
    Mission = 3,
    Farm = 4,
    Shop = 5,
    GoldItem = 6,
    Spin = 7,
};
// The values jump from 9 to 100, so they cannot index an array sized by the number of members:
// there are 14, yet Spend is 103.
enum class MissionType {
    Null = 0,
    UnlockFacCount = 1,
    UnlockFloorCount = 2,
    UpgradeTimes = 3,
    TotalEarn = 4,
    TotalSpend = 5,
    SummonHeroTimes = 6,
    MergeHeroTimes = 7,
    PrestigeTimes = 8,  // prestige levels bought, lifetime
    RebuildTimes = 9,   // factory levels, summed over the worlds
    DynamicMission = 100,
    PlayTime = 101,
    Earn = 102,
    Spend = 103,
};
/// What an achievement counts in its world: shows watched, prestige levels bought, or the
/// factory level its rebuilds reached.
enum class AchievementType { Product = 0, Prestige = 1, Rebuild = 2 };
enum class ItemType { TimeWarp = 0, Boost = 1 };
enum class UpgradeType { Common = 0, Epic = 1 };
enum class ProfitType {
    ConveyorSpeed = 0,
    ProductPrice = 1,
    Revenue = 2,
    // GoldProduct is 3 here but 2 in TipGiftType, so a number in a cell has meaning only together
    // with the enum of its column.
    GoldProduct = 3,
    AutoCollectTime = 4,
    // DataMgr counts each point of this profit as 60 seconds of extra boost.
    BoostTime = 5,
    ResearchCost = 6,
    FreeCash = 7,
};

// An explicit specialization must be declared before the first use that would instantiate the
// template for this type, so it belongs in the same header as the enum.
template <>
struct engine::EnumTraits<RewardType> {
    static constexpr std::string_view Name = "RewardType";
    // Static constexpr members are implicitly inline since C++17, so several source files can
    // include this header without clashing definitions.
    static constexpr EnumMember<RewardType> Members[] = {
        {"Coin", RewardType::Coin}, {"Item", RewardType::Item}, {"Diamond", RewardType::Diamond}};
};

template <>
struct engine::EnumTraits<FactoryType> {
    static constexpr std::string_view Name = "FactoryType";
    // Row index and value differ here: B is at index 1 but has the value 2.
    static constexpr EnumMember<FactoryType> Members[] = {
        {"A", FactoryType::A}, {"B", FactoryType::B}, {"C", FactoryType::C}};
};

template <>
struct engine::EnumTraits<TipGiftType> {
    static constexpr std::string_view Name = "TipGiftType";
    static constexpr EnumMember<TipGiftType> Members[] = {
        {"None", TipGiftType::None},
        {"Cash", TipGiftType::Cash},
        {"GoldProduct", TipGiftType::GoldProduct}};
};

template <>
struct engine::EnumTraits<TipGuideType> {
    static constexpr std::string_view Name = "TipGuideType";
    static constexpr EnumMember<TipGuideType> Members[] = {
        {"Upgrade", TipGuideType::Upgrade},
        {"Research", TipGuideType::Research},
        {"Achievement", TipGuideType::Achievement},
        {"Mission", TipGuideType::Mission},
        {"Farm", TipGuideType::Farm},
        {"Shop", TipGuideType::Shop},
        {"GoldItem", TipGuideType::GoldItem},
        {"Spin", TipGuideType::Spin}};
};

template <>
struct engine::EnumTraits<MissionType> {
    static constexpr std::string_view Name = "MissionType";
    // Each row carries its own value, so the gap needs no filler rows: DynamicMission is at index
    // 10 with the value 100.
    static constexpr EnumMember<MissionType> Members[] = {
        {"Null", MissionType::Null},
        {"UnlockFacCount", MissionType::UnlockFacCount},
        {"UnlockFloorCount", MissionType::UnlockFloorCount},
        {"UpgradeTimes", MissionType::UpgradeTimes},
        {"TotalEarn", MissionType::TotalEarn},
        {"TotalSpend", MissionType::TotalSpend},
        {"SummonHeroTimes", MissionType::SummonHeroTimes},
        {"MergeHeroTimes", MissionType::MergeHeroTimes},
        {"PrestigeTimes", MissionType::PrestigeTimes},
        {"RebuildTimes", MissionType::RebuildTimes},
        {"DynamicMission", MissionType::DynamicMission},
        {"PlayTime", MissionType::PlayTime},
        {"Earn", MissionType::Earn},
        {"Spend", MissionType::Spend}};
};

template <>
struct engine::EnumTraits<AchievementType> {
    static constexpr std::string_view Name = "AchievementType";
    static constexpr EnumMember<AchievementType> Members[] = {
        {"Product", AchievementType::Product},
        {"Prestige", AchievementType::Prestige},
        {"Rebuild", AchievementType::Rebuild}};
};

template <>
struct engine::EnumTraits<ItemType> {
    static constexpr std::string_view Name = "ItemType";
    static constexpr EnumMember<ItemType> Members[] = {{"TimeWarp", ItemType::TimeWarp},
                                                       {"Boost", ItemType::Boost}};
};

template <>
struct engine::EnumTraits<UpgradeType> {
    static constexpr std::string_view Name = "UpgradeType";
    static constexpr EnumMember<UpgradeType> Members[] = {{"Common", UpgradeType::Common},
                                                          {"Epic", UpgradeType::Epic}};
};

template <>
struct engine::EnumTraits<ProfitType> {
    static constexpr std::string_view Name = "ProfitType";
    // The strings are independent of the identifiers: renaming a member in code alone keeps its
    // cell text, while changing a string changes the text that stands for the member.
    static constexpr EnumMember<ProfitType> Members[] = {
        {"ConveyorSpeed", ProfitType::ConveyorSpeed},
        {"ProductPrice", ProfitType::ProductPrice},
        {"Revenue", ProfitType::Revenue},
        {"GoldProduct", ProfitType::GoldProduct},
        {"AutoCollectTime", ProfitType::AutoCollectTime},
        {"BoostTime", ProfitType::BoostTime},
        {"ResearchCost", ProfitType::ResearchCost},
        {"FreeCash", ProfitType::FreeCash}};
};
