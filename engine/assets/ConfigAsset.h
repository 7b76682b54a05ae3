#pragma once
// An editor-authored configuration asset: a JSON file naming its type and holding field values
// (format in docs/assets.md). Typed readers live with the types that own the fields.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace engine {

class ConfigAsset {
public:
    ConfigAsset(std::string name, std::string type, nlohmann::json fields);
    const std::string& name() const { return mName; }
    /// The asset's declared type ("ResConfig"); a reader refuses an asset of another type.
    const std::string& type() const { return mType; }
    /// The field values, always a JSON object.
    const nlohmann::json& fields() const { return *mFields; }

private:
    std::string mName;
    std::string mType;
    std::shared_ptr<const nlohmann::json> mFields;
};

}  // namespace engine
