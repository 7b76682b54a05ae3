/*
 * Fills a hero record from a row and finds heroes by factory and level.
 */
#include "game/data/RefHero.h"

void RefHero::LoadByLine(const D2Row& row, int lineNumber) {
    RefBase::LoadByLine(row, lineNumber);
    HeroID = GetId("HeroID");
    FactoryID = GetId("FactoryID");
    Level = GetId("Level");
    PrefabName = GetString("PrefabName");
    BaseSpeed = GetFloat("BaseSpeed");
    UnitPrice = GetFloat("UnitPrice");
}

std::shared_ptr<RefHero> RefHero::GetByKeys(int factoryId, int level) {
    // Walks the cache and ignores its keys, so a miss costs a full pass and an error line.
    for (const auto& [key, hero] : cacheMap)
        if (hero->FactoryID == factoryId && hero->Level == level) return hero;
    engine::LogError("error RefHero key: facID {} level {}", factoryId, level);
    return nullptr;
}
