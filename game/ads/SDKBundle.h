#pragma once
// The publisher's bundle as the game reaches it: its settings asset and its two analytics
// services (the design-event service and the social network's custom events).
#include <string_view>

namespace Orbwell {

class SDKBundle {
public:
    /// The bundle's settings asset.
    static constexpr std::string_view SettingsPath = "Cfg/sdk_bundle_settings";
    /// Used when the settings asset is missing or lacks the field.
    static constexpr float kDefaultInterIntervalTime = 60.0f;

    /// Seconds between two interstitials (`SDKBundleSettings.interstitialIntervalTime`).
    static float GetInterIntervalTime();
    /// A custom event of the social network's analytics service.
    static void TrackFaceBookCustomEvent(std::string_view eventName);
    /// A design event of the design-event analytics service.
    static void NewDesignEvent(std::string_view eventName);
    /// The design event "production:{worldID}:{index}": a floor of a world opened.
    static void GameProductionEvent(int worldID, int index);
};

}  // namespace Orbwell
