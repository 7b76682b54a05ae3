/*
 * Holds one upgrade row, with BaseCost and Max as whole numbers and Profit and GrindRate as
 * fractions.
 */
#pragma once
// A research upgrade of a factory.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefUpgrade : public RefRecord<RefUpgrade> {
public:
    static constexpr std::string_view ClassName = "RefUpgrade";

    int Index = 0;
    int FactoryID = 0;
    ::UpgradeType UpgradeType{};
    std::string Name;
    std::string Icon;
    std::string Desc;
    int BaseCost = 0;
    float Profit = 0;
    ::ProfitType ProfitType{};
    int Max = 0;
    float GrindRate = 0;

    // A member added above also needs an entry in this list to be filled.
    static const RecordFields& Fields();
};
