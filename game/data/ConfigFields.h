#pragma once
// Reads typed fields of a configuration asset into existing values: a field the asset leaves
// out keeps its value, a field of the wrong JSON type is reported and keeps its value, and a
// field the reader never asks for is reported once the reader is done (a likely typo).
#include "engine/assets/ConfigAsset.h"

#include <set>
#include <string>

class ConfigFields {
public:
    explicit ConfigFields(const engine::ConfigAsset& asset) : mAsset(asset) {}
    /// True when the asset is of `type`; logs the mismatch otherwise.
    static bool IsOfType(const engine::ConfigAsset& asset, const char* type);
    void Read(const char* field, float& value);
    void Read(const char* field, std::string& value);
    /// Reports the fields nobody read.
    void Finish() const;

private:
    const engine::ConfigAsset& mAsset;
    std::set<std::string> mKnown;
};
