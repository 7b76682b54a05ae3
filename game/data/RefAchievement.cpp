#include "game/data/RefAchievement.h"

namespace {

// Tables from before the long-loop achievements carry no type column: every row then counts
// shows, without a report.
struct OptionalTypeReader {
    void operator()(AchievementType& out, const D2Row& row, const char* column,
                    RefBase& record) const {
        out = row.contains(column) ? record.GetEnum<AchievementType>(column)
                                   : AchievementType::Product;
    }
};

}  // namespace

const RecordFields& RefAchievement::Fields() {
    static const RecordFields table{
        GS_FIELDS_READ(RefAchievement, columns::Id, Index, FactoryID),
        GS_FIELDS(RefAchievement, Desc),
        GS_FIELDS_READ(RefAchievement, columns::Id, FloorNum),
        GS_FIELDS(RefAchievement, Condition, Profit, Difficulty),
        {"AchievementType", &RefAchievement::AchievementType, OptionalTypeReader{}}};
    return table;
}
