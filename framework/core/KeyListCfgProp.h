#pragma once
// A persistent keyed property holding a list of objects as JSON text.
#include "engine/core/Log.h"
#include "framework/core/KeyCfgProp.h"
#include "framework/core/LocalSave.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

/// A JSON text entry holding a list of objects; `E` converts to and from JSON (nlohmann's
/// to_json / from_json). A text that is not such a list loads as an empty list, with a warning.
template <class E>
class KeyListCfgProp : public KeyCfgProp<std::vector<E>> {
public:
    KeyListCfgProp(std::string key, std::vector<E> defaultValue)
        : KeyCfgProp<std::vector<E>>(std::move(key), std::move(defaultValue)) {
        this->LoadFromStore();
    }

    void SaveVal(const std::string& key, const std::vector<E>& value) override {
        LocalSave::SetString(key, nlohmann::json(value).dump());
    }

    std::vector<E> LoadVal(const std::string& key, const std::vector<E>& defaultValue) override {
        if (!LocalSave::HasKey(key)) return defaultValue;
        std::string text = LocalSave::GetString(key, "");
        try {
            return nlohmann::json::parse(text).get<std::vector<E>>();
        } catch (const nlohmann::json::exception& e) {
            engine::LogWarning("KeyListCfgProp key {} holds no list ({}); loading an empty list",
                               key, e.what());
            return {};
        }
    }
};
