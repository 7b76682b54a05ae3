/*
 * Binds the news tip's columns, building the list on first use.
 */
#include "game/data/RefTipNews.h"

const RecordFields& RefTipNews::Fields() {
    static const RecordFields table{GS_FIELDS_READ(RefTipNews, columns::Id, Index),
                                    GS_FIELDS(RefTipNews, Title, Desc)};
    return table;
}
