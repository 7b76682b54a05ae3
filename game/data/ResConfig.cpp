#include "game/data/ResConfig.h"

#include "engine/assets/Resources.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "game/data/ConfigFields.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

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

// A tuning value outside its range is a config error and the built-in value is used: a
// negative spending step would make the pads pay the player, a zero one would never take money,
// and a zero interval or total time divides by zero.
struct Range {
    float min;
    bool minAllowed;  // false: values must lie above min
    float max;
};

void KeepInRange(const engine::ConfigAsset& asset, const char* field, float& value, float builtIn,
                 Range range) {
    const bool aboveMin = range.minAllowed ? value >= range.min : value > range.min;
    if (std::isfinite(value) && aboveMin && value <= range.max) return;
    const float fallback = std::min(builtIn, range.max);
    const std::string max = range.max == std::numeric_limits<float>::max()
                                ? std::string("...)")
                                : fmt::format("{}]", range.max);
    engine::LogError("{} {}: field {} is {}, outside {}{}, {}; using {}", asset.type(),
                     asset.name(), field, value, range.minAllowed ? "[" : "(", range.min, max,
                     fallback);
    value = fallback;
}

const ConfigFieldTable<ResConfig>& Fields() {
    static const ConfigFieldTable<ResConfig> table{GS_FIELDS(
        ResConfig, WatchSecs, VistorInterval, SpendTotalTime, SpendInterval, FlyCoinTime,
        Sprite_Fire, Sprite_FLY_Coin, Sprite_FLY_AutoCollect, Sprite_FLY_Boost,
        Sprite_FLY_AddRunner, Sprite_FLY_profit, Sprite_FLY_AutoClick, Sprite_TipGift_Cash,
        Sprite_TipGift_GoldItem, Sprite_Guide, Sprite_News, Sprite_Coin, Sprite_Diamond)};
    return table;
}

void CheckRanges(const engine::ConfigAsset& asset, ResConfig& config) {
    const ResConfig builtIn;
    constexpr float kNoMax = std::numeric_limits<float>::max();
    KeepInRange(asset, "WatchSecs", config.WatchSecs, builtIn.WatchSecs, {0, true, kNoMax});
    KeepInRange(asset, "VistorInterval", config.VistorInterval, builtIn.VistorInterval,
                {0, false, kNoMax});
    KeepInRange(asset, "SpendTotalTime", config.SpendTotalTime, builtIn.SpendTotalTime,
                {0, false, kNoMax});
    // A step longer than the whole payment would take more than the price per step.
    KeepInRange(asset, "SpendInterval", config.SpendInterval, builtIn.SpendInterval,
                {0, false, config.SpendTotalTime});
    KeepInRange(asset, "FlyCoinTime", config.FlyCoinTime, builtIn.FlyCoinTime, {0, true, kNoMax});
}

}  // namespace

std::shared_ptr<ResConfig> ResConfig::FromAsset(const engine::ConfigAsset& asset) {
    if (!ConfigFields::IsOfType(asset, "ResConfig")) return nullptr;
    auto config = std::make_shared<ResConfig>();
    ConfigFields fields(asset);
    std::string stringsPath;
    fields.Read("Strings", stringsPath);
    fields.ReadAll(Fields(), *config);
    fields.Finish();
    CheckRanges(asset, *config);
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
        held.tried = true;
        if (auto asset = engine::Resources::LoadConfig(Path)) held.config = FromAsset(*asset);
        if (!held.config)
            engine::LogError("ResConfig: no configuration at {}; built-in values apply", Path);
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
