/*
 * Copies one table row into the record's typed fields by column name, after the base has taken the
 * row.
 */
#include "game/data/RefAchievement.h"

void RefAchievement::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetId("Index");
    FactoryID = GetId("FactoryID");
    Desc = GetString("Desc");
    FloorNum = GetId("FloorNum");
    Condition = GetInt("Condition");
    Profit = GetFloat("Profit");
    Difficulty = GetFloat("Difficulty");
}
