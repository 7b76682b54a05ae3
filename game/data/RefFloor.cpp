/*
 * Fills a floor record by column name; the base call comes first because the getters receive no
 * row themselves.
 */
#include "game/data/RefFloor.h"

void RefFloor::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    FloorID = GetId("FloorID");
    Factory = GetId("Factory");
    FloorNum = GetId("FloorNum");
    UnlockTime = static_cast<float>(GetInt("UnlockTime"));
    Prefab = GetString("Prefab");
    CashPrefab = GetString("CashPrefab");
}
