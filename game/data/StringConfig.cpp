#include "game/data/StringConfig.h"

#include "engine/core/Log.h"
#include "game/data/ConfigFields.h"

std::shared_ptr<StringConfig> StringConfig::FromAsset(const engine::ConfigAsset& asset) {
    if (!ConfigFields::IsOfType(asset, "StringConfig")) return nullptr;
    auto config = std::make_shared<StringConfig>();
    ConfigFields fields(asset);
    fields.Read("AdNotLoadedd", config->AdNotLoadedd);
    fields.Read("NoEnoughtDiamond", config->NoEnoughtDiamond);
    fields.Read("NoEnoughtGold", config->NoEnoughtGold);
    fields.Read("Unlocked", config->Unlocked);
    fields.Read("Locked", config->Locked);
    fields.Read("CanNotUnlock", config->CanNotUnlock);
    fields.Read("InEffect", config->InEffect);
    fields.Read("CheckFailed", config->CheckFailed);
    fields.Read("StorageNotSaving", config->StorageNotSaving);
    fields.Read("StorageBusy", config->StorageBusy);
    fields.Finish();
    return config;
}
