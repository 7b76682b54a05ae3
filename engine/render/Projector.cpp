/*
 * Turns a projector's settings into a square camera view and picks which enabled projector
 * supplies the shadow. Enabled projectors share one list in enabling order, and the first with a
 * texture wins, so one without a texture does not block those after it. Prefab fields set the
 * numbers; the texture is not among them and has to be given to the material separately.
 */
#include "engine/render/Projector.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

bool ProjectorMaterial::SetTexture(std::string_view name,
                                   std::shared_ptr<const RenderTexture> texture) {
    if (name != "_ShadowTex") return false;
    shadowTex = std::move(texture);
    return true;
}

CameraView Projector::View() const {
    CameraView v;
    v.position = transform()->position();
    v.rotation = transform()->rotation();
    v.lens.orthographic = orthographic;
    v.lens.orthographicSize = orthographicSize;
    v.lens.fieldOfView = fieldOfView;
    v.lens.nearClipPlane = nearClipPlane;
    v.lens.farClipPlane = farClipPlane;
    // The texture's width serves for both sides: a 512-wide map gives a 512 x 512 view, and no
    // texture gives 1 x 1, so the aspect stays 1.
    const int size = material.shadowTex ? material.shadowTex->width() : 1;
    v.pixelWidth = v.pixelHeight = size;
    return v;
}

const Projector* Projector::Active() {
    for (const Projector* p : sEnabled)
        if (p->material.shadowTex) return p;
    return nullptr;
}

void Projector::OnDisable() {
    std::erase(sEnabled, this);
}

void Projector::Deserialize(const nlohmann::json& fields, PrefabContext& context) {
    prefab::Read(fields, "orthographic", orthographic, context);
    prefab::Read(fields, "orthographicSize", orthographicSize, context);
    prefab::Read(fields, "fieldOfView", fieldOfView, context);
    prefab::Read(fields, "nearClipPlane", nearClipPlane, context);
    prefab::Read(fields, "farClipPlane", farClipPlane, context);
    prefab::Read(fields, "ignoreLayers", ignoreLayers, context);
    prefab::Read(fields, "strength", material.strength, context);
    prefab::Read(fields, "softness", material.softness, context);
}

}  // namespace engine
