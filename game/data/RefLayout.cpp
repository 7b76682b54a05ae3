#include "game/data/RefLayout.h"

void RefLayout::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    LayoutID = GetInt("LayoutID");
    FactoryID = GetInt("FactoryID");
    Level = GetInt("Level");
    PrefabName = GetString("PrefabName");
    UnlockCost = GetFloat("UnlockCost");
}
