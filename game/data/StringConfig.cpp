/*
 * Fills a StringConfig from its asset: a type check, then one static field table read over the
 * built-in texts.
 */
#include "game/data/StringConfig.h"

#include "engine/core/Log.h"
#include "game/data/ConfigFields.h"

namespace {

const ConfigFieldTable<StringConfig>& Fields() {
    // A text member left out of this list keeps its built-in value whatever the asset says.
    static const ConfigFieldTable<StringConfig> table{
        GS_FIELDS(StringConfig, AdNotLoadedd, NoEnoughtDiamond, NoEnoughtGold, Unlocked, Locked,
                  CanNotUnlock, InEffect, CheckFailed, StorageNotSaving, StorageBusy)};
    return table;
}

}  // namespace

std::shared_ptr<StringConfig> StringConfig::FromAsset(const engine::ConfigAsset& asset) {
    if (!ConfigFields::IsOfType(asset, "StringConfig")) return nullptr;
    auto config = std::make_shared<StringConfig>();
    ConfigFields fields(asset);
    fields.ReadAll(Fields(), *config);
    fields.Finish();
    return config;
}
