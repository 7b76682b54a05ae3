#pragma once
// A per-factory achievement.
#include "framework/data/RefRecord.h"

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

    static const RecordFields& Fields();
};
