/*
 * Loads the tuning configuration on first use and shares one copy until it is unloaded or the
 * engine context ends. Default asks FromAsset to turn the asset into an object, which may pull in
 * a second asset for the texts. The two OrBuiltIn getters sit on top and always have something to
 * return.
 */
#include "game/data/ResConfig.h"

#include "engine/assets/Resources.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "game/data/ConfigFields.h"

namespace {

// An empty config with tried set means the load failed; with tried clear it means no load was
// attempted.
struct Held {
    std::shared_ptr<const ResConfig> config;
    bool tried = false;  // a missing asset is reported once, not on every read
};

Held& State() {
    static Held held;
    // The config is read from the assets of the engine context that loaded it.
    static engine::context::Mark mark;
    // The static outlives a context, so both fields are cleared at its end and the next context
    // can try again.
    engine::context::AtEndOnce(mark, [] { held = Held{}; });
    return held;
}

}  // namespace

std::shared_ptr<ResConfig> ResConfig::FromAsset(const engine::ConfigAsset& asset) {
    if (!ConfigFields::IsOfType(asset, "ResConfig")) return nullptr;
    auto config = std::make_shared<ResConfig>();
    ConfigFields fields(asset);
    // Kept local because the asset stores a path here, while the config holds the loaded texts.
    std::string stringsPath;
    fields.Read("Strings", stringsPath);
    fields.Read("WatchSecs", config->WatchSecs);
    fields.Read("VistorInterval", config->VistorInterval);
    fields.Read("SpendTotalTime", config->SpendTotalTime);
    fields.Read("SpendInterval", config->SpendInterval);
    fields.Read("FlyCoinTime", config->FlyCoinTime);
    fields.Read("Sprite_Fire", config->Sprite_Fire);
    fields.Read("Sprite_FLY_Coin", config->Sprite_FLY_Coin);
    fields.Read("Sprite_FLY_AutoCollect", config->Sprite_FLY_AutoCollect);
    fields.Read("Sprite_FLY_Boost", config->Sprite_FLY_Boost);
    fields.Read("Sprite_FLY_AddRunner", config->Sprite_FLY_AddRunner);
    fields.Read("Sprite_FLY_profit", config->Sprite_FLY_profit);
    fields.Read("Sprite_FLY_AutoClick", config->Sprite_FLY_AutoClick);
    fields.Read("Sprite_TipGift_Cash", config->Sprite_TipGift_Cash);
    fields.Read("Sprite_TipGift_GoldItem", config->Sprite_TipGift_GoldItem);
    fields.Read("Sprite_Guide", config->Sprite_Guide);
    fields.Read("Sprite_News", config->Sprite_News);
    fields.Read("Sprite_Coin", config->Sprite_Coin);
    fields.Read("Sprite_Diamond", config->Sprite_Diamond);
    fields.Finish();
    // An empty path skips the load silently. A missing or wrongly typed text asset leaves Strings
    // null but does not fail the whole configuration.
    if (!stringsPath.empty()) {
        if (auto strings = engine::Resources::LoadConfig(stringsPath))
            config->Strings = StringConfig::FromAsset(*strings);
        else
            engine::LogError("ResConfig: message texts {} not found", stringsPath);
    }
    return config;
}

std::shared_ptr<const ResConfig> ResConfig::Default() {
    Held& held = State();
    if (!held.config && !held.tried) {
        // Set before loading, so a failure also counts as the one attempt until Unload.
        held.tried = true;
        if (auto asset = engine::Resources::LoadConfig(Path)) held.config = FromAsset(*asset);
        if (!held.config)
            engine::LogWarning("ResConfig: no configuration at {}; built-in values apply", Path);
    }
    return held.config;
}

const ResConfig& ResConfig::DefaultOrBuiltIn() {
    static const ResConfig builtIn;
    auto config = Default();
    // The local pointer dies on return; the copy in State keeps the object alive. Don't hold this
    // reference across Unload or the end of the context.
    return config ? *config : builtIn;
}

const StringConfig& ResConfig::StringsOrBuiltIn() {
    static const StringConfig builtIn;
    const ResConfig& config = DefaultOrBuiltIn();
    // Falls back separately from the tuning values: a loaded config without texts still supplies
    // its own numbers.
    return config.Strings ? *config.Strings : builtIn;
}

void ResConfig::Unload() {
    // Clears tried as well, so even a failed load is attempted again.
    State() = Held{};
}
