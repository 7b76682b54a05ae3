/*
 * Packs a light component's colours, intensity and forward direction into the settings a view is
 * lit with, and falls back to ambient alone when there is no main light.
 */
#include "engine/render/Light.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

LightSettings Light::Settings() const {
    LightSettings s;
    s.direction = transform()->forward();
    s.color = Vector3(mColor);
    s.intensity = mIntensity;
    s.ambient = Vector3(mAmbient);
    return s;
}

LightSettings Light::SceneSettings() {
    if (Light* light = Main()) return light->Settings();
    // The direction, colour and ambient keep the defaults of LightSettings.
    LightSettings ambientOnly;
    ambientOnly.intensity = 0;
    return ambientOnly;
}

void Light::OnDisable() {
    // Does nothing if the light is not in the list.
    std::erase(sEnabled, this);
}

const engine::ComponentFields& Light::Fields() {
    static const engine::ComponentFields table{{"color", &Light::mColor},
                                               {"intensity", &Light::mIntensity},
                                               {"ambient", &Light::mAmbient}};
    return table;
}

}  // namespace engine
