/*
 * Fills a gift tip from one row, after the base class load.
 */
#include "game/data/RefTipGift.h"

void RefTipGift::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetId("Index");
    TipGiftType = GetEnum<::TipGiftType>("TipGiftType");
    Desc = GetString("Desc");
}
