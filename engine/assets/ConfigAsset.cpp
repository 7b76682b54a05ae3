/*
 * Moves the field values into shared, read-only JSON, so copies of an asset share them.
 */
#include "engine/assets/ConfigAsset.h"

#include <nlohmann/json.hpp>

namespace engine {

ConfigAsset::ConfigAsset(std::string name, std::string type, nlohmann::json fields)
    : mName(std::move(name)),
      mType(std::move(type)),
      mFields(std::make_shared<const nlohmann::json>(std::move(fields))) {}

}  // namespace engine
