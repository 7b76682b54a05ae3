#pragma once
// Reads typed fields of a configuration asset into existing values: a field the asset leaves
// out keeps its value, a field of the wrong JSON type is reported and keeps its value, and a
// field the reader never asks for is reported once the reader is done (a likely typo). A
// configuration class lists its fields once, in a table:
//
//     static const ConfigFieldTable<StringConfig> table{GS_FIELDS(StringConfig, Locked, ...)};
#include "engine/assets/ConfigAsset.h"
#include "engine/core/FieldTable.h"

#include <nlohmann/json_fwd.hpp>

#include <set>
#include <string>

class ConfigFields {
public:
    explicit ConfigFields(const engine::ConfigAsset& asset) : mAsset(asset) {}
    /// True when the asset is of `type`; logs the mismatch otherwise.
    static bool IsOfType(const engine::ConfigAsset& asset, const char* type);
    void Read(const char* field, float& value);
    void Read(const char* field, std::string& value);
    /// Reads every field of the table into config, in the table's order.
    template <class Config>
    void ReadAll(const engine::FieldTable<Config, nlohmann::json, ConfigFields>& table,
                 Config& config) {
        for (const auto& entry : table.entries()) table.Read(entry, config, mAsset.fields(), *this);
    }
    /// Reports the fields nobody read.
    void Finish() const;

private:
    const engine::ConfigAsset& mAsset;
    std::set<std::string> mKnown;
};

template <class Config>
using ConfigFieldTable = engine::FieldTable<Config, nlohmann::json, ConfigFields>;

// The readers a configuration table uses for its fields' types.
inline bool ReadField(const nlohmann::json&, const char* field, float& value, ConfigFields& in) {
    in.Read(field, value);
    return true;
}
inline bool ReadField(const nlohmann::json&, const char* field, std::string& value,
                      ConfigFields& in) {
    in.Read(field, value);
    return true;
}
