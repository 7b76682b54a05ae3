#include "game/data/RefAchievement.h"

void RefAchievement::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetInt("Index");
    FactoryID = GetInt("FactoryID");
    Desc = GetString("Desc");
    FloorNum = GetInt("FloorNum");
    Condition = GetInt("Condition");
    Profit = GetFloat("Profit");
    Difficulty = GetFloat("Difficulty");
}
