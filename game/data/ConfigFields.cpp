/*
 * Looks up each requested field in the asset's JSON and notes its name, so that Finish can tell
 * which fields were never requested.
 */
#include "game/data/ConfigFields.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

bool ConfigFields::IsOfType(const engine::ConfigAsset& asset, const char* type) {
    if (asset.type() == type) return true;
    engine::LogError("{} is a {}, not a {}", asset.name(), asset.type(), type);
    return false;
}

void ConfigFields::Read(const char* field, float& value) {
    // Noted before the lookup, so a field of the wrong type is not reported a second time as
    // unknown.
    mKnown.insert(field);
    auto it = mAsset.fields().find(field);
    if (it == mAsset.fields().end()) return;
    if (!it->is_number()) {
        engine::LogError("{} {}: field {} should be a number", mAsset.type(), mAsset.name(), field);
        return;
    }
    value = it->get<float>();
}

void ConfigFields::Read(const char* field, std::string& value) {
    mKnown.insert(field);
    auto it = mAsset.fields().find(field);
    if (it == mAsset.fields().end()) return;
    if (!it->is_string()) {
        engine::LogError("{} {}: field {} should be a text", mAsset.type(), mAsset.name(), field);
        return;
    }
    value = it->get<std::string>();
}

// Call it after the last Read; a field requested later would still be warned about as unknown.
void ConfigFields::Finish() const {
    for (const auto& [key, unused] : mAsset.fields().items())
        if (!mKnown.count(key))
            engine::LogWarning("{} {}: unknown field {}", mAsset.type(), mAsset.name(), key);
}
