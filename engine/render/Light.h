#pragma once
// The scene's directional light: it shines along its object's forward axis. It also carries the
// ambient term, so one prefab sets the whole lighting. Prefab fields: "color", "intensity",
// "ambient" (a colour). With several enabled lights the first enabled one lights the scene.
#include "engine/render/RenderTypes.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <vector>

namespace engine {

class Light final : public Component {
    GS_COMPONENT(Light)
public:
    const Vector4& color() const { return mColor; }
    void SetColor(const Vector4& c) { mColor = c; }
    float intensity() const { return mIntensity; }
    void SetIntensity(float v) { mIntensity = v; }
    const Vector4& ambient() const { return mAmbient; }
    void SetAmbient(const Vector4& c) { mAmbient = c; }

    LightSettings Settings() const;
    /// The light of the scene: the first enabled one, or null.
    static Light* Main() { return sEnabled.empty() ? nullptr : sEnabled.front(); }
    /// The lighting a camera uses: the main light's, or ambient only when there is none.
    static LightSettings SceneSettings();

    static const engine::ComponentFields& Fields();

protected:
    void OnEnable() override { sEnabled.push_back(this); }
    void OnDisable() override;

private:
    Vector4 mColor{1, 0.97f, 0.92f, 1};
    float mIntensity = 1;
    Vector4 mAmbient{0.35f, 0.38f, 0.45f, 1};
    static inline std::vector<Light*> sEnabled;
};

}  // namespace engine
