#pragma once
// Player-facing refusal messages, an editor-authored configuration asset ("StringConfig")
// referenced by ResConfig. A new configuration holds the texts below; the two "Not Enought"
// texts end with a space.
#include "engine/assets/ConfigAsset.h"

#include <memory>
#include <string>

class StringConfig {
public:
    std::string AdNotLoadedd = "AD Not Loaded!";
    std::string NoEnoughtDiamond = "Diamond Not Enought ";
    std::string NoEnoughtGold = "Gold Not Enought ";
    std::string Unlocked = "Is Unlocked!";
    std::string Locked = "Is Locked!";
    std::string CanNotUnlock = "Not Match Unlock Condition!";
    std::string InEffect = "Buff Is In Effect!";
    std::string CheckFailed = "Check Failed!";
    /// Shown while progress cannot reach the save file (full disk, storage errors).
    std::string StorageNotSaving = "Storage problem: progress is not being saved";
    /// Shown once when another program holds the save file's lock; saving resumes by itself.
    std::string StorageBusy = "Storage busy";

    /// The configuration an asset of type "StringConfig" describes; fields it leaves out keep
    /// their defaults. Null (and logged) for an asset of another type.
    static std::shared_ptr<StringConfig> FromAsset(const engine::ConfigAsset& asset);
};
