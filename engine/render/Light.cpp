/*
 * Turns the first enabled light into the values a camera draws with, taking the direction from its
 * transform at each call.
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
    LightSettings ambientOnly;
    // Zero intensity removes the direct light while the default ambient term stays.
    ambientOnly.intensity = 0;
    return ambientOnly;
}

void Light::OnDisable() {
    // sEnabled holds plain pointers; removing the first light makes the next one the main light.
    std::erase(sEnabled, this);
}

void Light::Deserialize(const nlohmann::json& fields, PrefabContext& context) {
    prefab::ReadColor(fields, "color", mColor, context);
    prefab::Read(fields, "intensity", mIntensity, context);
    prefab::ReadColor(fields, "ambient", mAmbient, context);
}

}  // namespace engine
