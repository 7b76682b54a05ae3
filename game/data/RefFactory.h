#pragma once
// One factory (world): its scene template, kind and unlock terms.
#include "framework/data/RefRecord.h"
#include "game/data/TableEnums.h"

#include <string>

class RefFactory : public RefRecord<RefFactory> {
public:
    static constexpr std::string_view ClassName = "RefFactory";
    static constexpr std::string_view RefError = "error RefMap key:";

    int Index = 0;
    std::string PrefabName;
    ::FactoryType FactoryType{};
    float UnlockTime = 0;
    float UnlockCost = 0;
    /// The rebuild's price in seconds of the factory's income with every floor at level 10
    /// (FactoryInfo::UpgradeCost). A row without one (0 after a table error) is not rebuilt.
    float RebuildSeconds = 0;
    /// The world's name as players read it ("Gear Garage").
    std::string Name;

    /// Name, or "World {Index}" for a row that has none.
    std::string DisplayName() const;

    static const RecordFields& Fields();
};
