/*
 * Binds the shop columns to members; Param has its own entry because its reader takes a minimum of
 * 0.
 */
#include "game/data/RefShop.h"

const RecordFields& RefShop::Fields() {
    static const RecordFields table{GS_FIELDS_READ(RefShop, columns::Id, ItemId),
                                    GS_FIELDS(RefShop, ItemType),
                                    {"Param", &RefShop::Param, columns::AtLeast{0}},
                                    GS_FIELDS(RefShop, Value, Desc)};
    return table;
}
