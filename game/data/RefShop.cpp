#include "game/data/RefShop.h"

void RefShop::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    ItemId = GetId("ItemId");
    ItemType = GetEnum<::ItemType>("ItemType");
    Param = GetIntAtLeast("Param", 0);
    Value = GetInt("Value");
    Desc = GetString("Desc");
}
