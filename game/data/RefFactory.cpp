#include "game/data/RefFactory.h"

const RecordFields& RefFactory::Fields() {
    static const RecordFields table{GS_FIELDS_READ(RefFactory, columns::Id, Index),
                                    GS_FIELDS(RefFactory, PrefabName, FactoryType, UnlockTime),
                                    {"UnlockCost", &RefFactory::UnlockCost, columns::AtLeast{0}}};
    return table;
}
