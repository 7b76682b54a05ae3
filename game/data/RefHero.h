#pragma once
// A hero of a factory level. Loaded with the other tables; no model reads it yet.
#include "framework/data/RefRecord.h"

#include <string>

class RefHero : public RefRecord<RefHero> {
public:
    static constexpr std::string_view ClassName = "RefHero";

    int HeroID = 0;
    int FactoryID = 0;
    int Level = 0;
    std::string PrefabName;
    float BaseSpeed = 0;
    float UnitPrice = 0;

    static const RecordFields& Fields();

    /// The first record, in load order, of that factory and level; null (and logged) if none.
    static std::shared_ptr<RefHero> GetByKeys(int factoryId, int level);
};
