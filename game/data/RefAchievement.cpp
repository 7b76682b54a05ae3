#include "game/data/RefAchievement.h"

const RecordFields& RefAchievement::Fields() {
    static const RecordFields table{GS_FIELDS_READ(RefAchievement, columns::Id, Index, FactoryID),
                                    GS_FIELDS(RefAchievement, Desc),
                                    GS_FIELDS_READ(RefAchievement, columns::Id, FloorNum),
                                    GS_FIELDS(RefAchievement, Condition, Profit, Difficulty)};
    return table;
}
