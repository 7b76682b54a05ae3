#pragma once
// Lays a texture over the scene along its forward axis: the projected shadow. Its material's
// "_ShadowTex" holds, per texel, how near the projector the nearest caster is; every receiver
// (a renderer on a layer the projector does not ignore) is darkened where something nearer the
// projector stands in front of it. The first enabled projector with a texture is used.
// Prefab fields: "orthographic", "orthographicSize", "nearClipPlane", "farClipPlane",
// "ignoreLayers" (bit per layer), "strength", "softness".
#include "engine/render/Lens.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

/// The projector's material: its shadow texture and how the shadow looks.
struct ProjectorMaterial {
    std::shared_ptr<const RenderTexture> shadowTex;
    float strength = 0.6f;  // share of the direct light a full shadow takes away
    float softness = 1.5f;  // radius of the soft edge, in shadow-map texels

    /// Sets the texture of that name; only "_ShadowTex" exists (false for any other name).
    bool SetTexture(std::string_view name, std::shared_ptr<const RenderTexture> texture);
};

class Projector final : public Component {
    GS_COMPONENT(Projector)
public:
    bool orthographic = true;
    float orthographicSize = 10;  // half the side of the square it covers
    float fieldOfView = 60;       // when not orthographic
    float nearClipPlane = 0.1f;
    float farClipPlane = 100;
    int ignoreLayers = 0;  // bit i set: renderers on layer i receive nothing
    ProjectorMaterial material;

    bool Ignores(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(ignoreLayers) >> layer) & 1u;
    }
    /// The square view it projects through (aspect 1), placed at its transform.
    CameraView View() const;
    /// The first enabled projector that has a shadow texture, or null.
    static const Projector* Active();

    static const engine::ComponentFields& Fields();

protected:
    void OnEnable() override { sEnabled.push_back(this); }
    void OnDisable() override;

private:
    static inline std::vector<Projector*> sEnabled;
};

}  // namespace engine
