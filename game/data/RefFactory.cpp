#include "game/data/RefFactory.h"

void RefFactory::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetId("Index");
    PrefabName = GetString("PrefabName");
    FactoryType = GetEnum<::FactoryType>("FactoryType");
    UnlockTime = GetFloat("UnlockTime");
    UnlockCost = GetFloatAtLeast("UnlockCost", 0);
}
