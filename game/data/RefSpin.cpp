/*
 * Binds the wheel slot's columns, reading Index with the Id reader.
 */
#include "game/data/RefSpin.h"

const RecordFields& RefSpin::Fields() {
    static const RecordFields table{GS_FIELDS_READ(RefSpin, columns::Id, Index),
                                    GS_FIELDS(RefSpin, RewardType, Value, Probability)};
    return table;
}
