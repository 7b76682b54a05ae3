/*
 * Binds the guide tip's columns, with only Index using the Id reader.
 */
#include "game/data/RefTipGuide.h"

const RecordFields& RefTipGuide::Fields() {
    static const RecordFields table{GS_FIELDS_READ(RefTipGuide, columns::Id, Index),
                                    GS_FIELDS(RefTipGuide, TipGuideType, IconStr, Desc, Time)};
    return table;
}
