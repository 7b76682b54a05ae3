/*
 * Fills a guide tip from one row; Time is read as a float, so it can hold fractions.
 */
#include "game/data/RefTipGuide.h"

void RefTipGuide::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetId("Index");
    TipGuideType = GetEnum<::TipGuideType>("TipGuideType");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
    Time = GetFloat("Time");
}
