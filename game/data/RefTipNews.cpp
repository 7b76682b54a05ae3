/*
 * Fills a news tip from one row: an index and two texts.
 */
#include "game/data/RefTipNews.h"

void RefTipNews::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetId("Index");
    Title = GetString("Title");
    Desc = GetString("Desc");
}
