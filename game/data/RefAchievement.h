#pragma once
// A per-factory achievement: shows watched on a floor (or any floor), prestige levels bought,
// or the factory level reached by rebuilds.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefAchievement : public RefRecord<RefAchievement> {
public:
    static constexpr std::string_view ClassName = "RefAchievement";

    int Index = 0;
    int FactoryID = 0;
    std::string Desc;
    int FloorNum = 0;
    int Condition = 0;
    float Profit = 0;
    float Difficulty = 0;
    ::AchievementType AchievementType = ::AchievementType::Product;

    static const RecordFields& Fields();
};
