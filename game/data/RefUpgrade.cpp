/*
 * Fills a research upgrade from one row, including two enum columns.
 */
#include "game/data/RefUpgrade.h"

void RefUpgrade::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetId("Index");
    FactoryID = GetId("FactoryID");
    UpgradeType = GetEnum<::UpgradeType>("UpgradeType");
    Name = GetString("Name");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
    // BaseCost is read as a whole number, while Profit and GrindRate can carry fractions.
    BaseCost = GetInt("BaseCost");
    Profit = GetFloat("Profit");
    ProfitType = GetEnum<::ProfitType>("ProfitType");
    Max = GetId("Max");
    GrindRate = GetFloat("GrindRate");
}
