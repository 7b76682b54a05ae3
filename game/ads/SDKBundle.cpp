/*
 * Reads the interstitial interval from the settings asset, falling back to the default for a bad
 * one, and sends both kinds of analytics event through Analytics::Track, told apart by a channel
 * name.
 */
#include "game/ads/SDKBundle.h"

#include "engine/ads/Analytics.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/ConfigFields.h"

#include <fmt/format.h>

namespace Orbwell {

float SDKBundle::GetInterIntervalTime() {
    auto asset = engine::Resources::LoadConfig(SettingsPath);
    if (!asset || !ConfigFields::IsOfType(*asset, "SDKBundleSettings")) {
        engine::LogWarning("SDKBundle: no settings at {}; interstitials every {} s", SettingsPath,
                           kDefaultInterIntervalTime);
        return kDefaultInterIntervalTime;
    }
    // Preset because Read leaves the value alone when the field is absent or not a number.
    float interval = kDefaultInterIntervalTime;
    ConfigFields fields(*asset);
    fields.Read("interstitialIntervalTime", interval);
    fields.Finish();
    // The negated test also catches NaN, which "interval < 0" would let through. Zero is accepted
    // and reopens the gate on the next Update.
    if (!(interval >= 0)) {
        engine::LogWarning("SDKBundle: interstitialIntervalTime {} is not a duration; using {} s",
                           interval, kDefaultInterIntervalTime);
        return kDefaultInterIntervalTime;
    }
    return interval;
}

void SDKBundle::TrackFaceBookCustomEvent(std::string_view eventName) {
    engine::Analytics::Track("social", eventName);
}

void SDKBundle::NewDesignEvent(std::string_view eventName) {
    engine::Analytics::Track("design", eventName);
}

void SDKBundle::GameProductionEvent(int worldID, int index) {
    NewDesignEvent(fmt::format("production:{}:{}", worldID, index));
}

}  // namespace Orbwell
