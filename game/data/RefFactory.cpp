#include "game/data/RefFactory.h"

#include <string>

void RefFactory::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    Index = GetId("Index");
    PrefabName = GetString("PrefabName");
    FactoryType = GetEnum<::FactoryType>("FactoryType");
    UnlockTime = GetFloat("UnlockTime");
    UnlockCost = GetFloatAtLeast("UnlockCost", 0);
    // Optional: older tables carry no names, and the worlds are then called by their number.
    Name = lineValue && lineValue->contains("Name") ? GetString("Name") : std::string();
}

std::string RefFactory::DisplayName() const {
    return Name.empty() ? "World " + std::to_string(Index) : Name;
}
