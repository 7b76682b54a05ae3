#include "game/data/RefFactory.h"

#include <string>

namespace {

// Older tables carry no names: a missing Name column reads as empty without a report, and the
// world is then called by its number.
struct OptionalTextReader {
    void operator()(std::string& out, const D2Row& row, const char* column, RefBase& record) const {
        out = row.contains(column) ? record.GetString(column) : std::string();
    }
};

}  // namespace

const RecordFields& RefFactory::Fields() {
    static const RecordFields table{
        GS_FIELDS_READ(RefFactory, columns::Id, Index),
        GS_FIELDS(RefFactory, PrefabName, FactoryType, UnlockTime),
        {"UnlockCost", &RefFactory::UnlockCost, columns::AtLeast{0}},
        {"Name", &RefFactory::Name, OptionalTextReader{}},
        {"RebuildSeconds", &RefFactory::RebuildSeconds, columns::AtLeast{1}}};
    return table;
}

std::string RefFactory::DisplayName() const {
    return Name.empty() ? "World " + std::to_string(Index) : Name;
}
