#include "game/data/RefFloor.h"

const RecordFields& RefFloor::Fields() {
    static const RecordFields table{
        GS_FIELDS_READ(RefFloor, columns::Id, FloorID, Factory, FloorNum),
        GS_FIELDS_READ(RefFloor, columns::WholeNumber, UnlockTime),
        GS_FIELDS(RefFloor, Prefab, CashPrefab),
        {"PrestigeCost", &RefFloor::PrestigeCost, columns::AtLeast{1}}};
    return table;
}
