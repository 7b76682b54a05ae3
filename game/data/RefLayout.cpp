/*
 * Binds the layout columns to members, with UnlockCost read under a lower bound of 0.
 */
#include "game/data/RefLayout.h"

const RecordFields& RefLayout::Fields() {
    static const RecordFields table{
        GS_FIELDS_READ(RefLayout, columns::Id, LayoutID, FactoryID, Level),
        GS_FIELDS(RefLayout, PrefabName),
        {"UnlockCost", &RefLayout::UnlockCost, columns::AtLeast{0}}};
    return table;
}
