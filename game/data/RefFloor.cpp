#include "game/data/RefFloor.h"

#include "engine/core/Log.h"
#include "framework/data/TableName.h"

namespace {

// The prestige price in unlocks of the floor. Below one unlock (or no number at all) the step
// would be cheaper than the floor or free, so the cell is a table error naming what it holds,
// and the floor offers no prestige (0).
struct PrestigeCostReader {
    void operator()(float& out, const D2Row& row, const char* column, RefBase& record) const {
        out = record.GetFloat(column);
        if (out >= 1) return;
        auto cell = row.find(column);
        if (cell == row.end()) return;  // the missing column is reported by the reader already
        engine::LogError(
            "Table refdata/{} row {} column {}: \"{}\" is not a price of 1 unlock or more; the "
            "floor offers no prestige",
            TableNameOf(record.TypeName()), record.line, column, cell->second);
        out = 0;
    }
};

}  // namespace

const RecordFields& RefFloor::Fields() {
    static const RecordFields table{
        GS_FIELDS_READ(RefFloor, columns::Id, FloorID, Factory, FloorNum),
        GS_FIELDS_READ(RefFloor, columns::WholeNumber, UnlockTime),
        GS_FIELDS(RefFloor, Prefab, CashPrefab),
        {"PrestigeCost", &RefFloor::PrestigeCost, PrestigeCostReader{}}};
    return table;
}
