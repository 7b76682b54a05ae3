/*
 * Fills a wheel slot from one row; Value and Probability are read as integers.
 */
#include "game/data/RefSpin.h"

void RefSpin::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetId("Index");
    RewardType = GetEnum<::RewardType>("RewardType");
    Value = GetInt("Value");
    Probability = GetInt("Probability");
}
