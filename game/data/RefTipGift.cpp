/*
 * Binds the gift tip's columns through one list shared by all calls.
 */
#include "game/data/RefTipGift.h"

const RecordFields& RefTipGift::Fields() {
    static const RecordFields table{GS_FIELDS_READ(RefTipGift, columns::Id, Index),
                                    GS_FIELDS(RefTipGift, TipGiftType, Desc)};
    return table;
}
