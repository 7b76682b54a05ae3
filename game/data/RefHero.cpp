/*
 * Binds the hero table's columns to record members and looks heroes up by factory and level.
 */
#include "game/data/RefHero.h"

const RecordFields& RefHero::Fields() {
    static const RecordFields table{GS_FIELDS_READ(RefHero, columns::Id, HeroID, FactoryID, Level),
                                    GS_FIELDS(RefHero, PrefabName, BaseSpeed, UnitPrice)};
    return table;
}

std::shared_ptr<RefHero> RefHero::GetByKeys(int factoryId, int level) {
    // Walks the cache record by record, so a miss costs a full pass.
    for (const auto& [key, hero] : cacheMap)
        if (hero->FactoryID == factoryId && hero->Level == level) return hero;
    engine::LogError("error RefHero key: facID {} level {}", factoryId, level);
    return nullptr;
}
