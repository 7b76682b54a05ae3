#include "game/data/RefFloor.h"

void RefFloor::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    FloorID = GetInt("FloorID");
    Factory = GetInt("Factory");
    FloorNum = GetInt("FloorNum");
    UnlockTime = static_cast<float>(GetInt("UnlockTime"));
    Prefab = GetString("Prefab");
    CashPrefab = GetString("CashPrefab");
}
