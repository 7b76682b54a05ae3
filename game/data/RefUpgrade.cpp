/*
 * Binds the upgrade's columns; Max is read with the Id reader, just like Index and FactoryID.
 */
#include "game/data/RefUpgrade.h"

const RecordFields& RefUpgrade::Fields() {
    static const RecordFields table{
        GS_FIELDS_READ(RefUpgrade, columns::Id, Index, FactoryID),
        GS_FIELDS(RefUpgrade, UpgradeType, Name, Icon, Desc, BaseCost, Profit, ProfitType),
        GS_FIELDS_READ(RefUpgrade, columns::Id, Max), GS_FIELDS(RefUpgrade, GrindRate)};
    return table;
}
