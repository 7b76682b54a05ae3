#include "game/data/RefLayout.h"

void RefLayout::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    LayoutID = GetId("LayoutID");
    FactoryID = GetId("FactoryID");
    Level = GetId("Level");
    PrefabName = GetString("PrefabName");
    UnlockCost = GetFloatAtLeast("UnlockCost", 0);
}
