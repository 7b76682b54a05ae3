/*
 * Supplies the projected shadow's settings: the view it is projected through, its texture and its
 * prefab fields. Enabled projectors share one list, from which Active picks the one in use.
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
    // The view is square, so the texture's width serves for both sides; without a texture it is 1
    // pixel, which keeps the aspect at 1.
    const int size = material.shadowTex ? material.shadowTex->width() : 1;
    v.pixelWidth = v.pixelHeight = size;
    return v;
}

const Projector* Projector::Active() {
    // Goes in the order of enabling and passes over projectors without a texture, so one enabled
    // later can be the active one.
    for (const Projector* p : sEnabled)
        if (p->material.shadowTex) return p;
    return nullptr;
}

void Projector::OnDisable() {
    // Without this the list would keep a pointer to a disabled projector.
    std::erase(sEnabled, this);
}

const engine::ComponentFields& Projector::Fields() {
    static const engine::ComponentFields table{
        GS_FIELDS(Projector, orthographic, orthographicSize, fieldOfView, nearClipPlane,
                  farClipPlane, ignoreLayers),
        {"strength", fields::Nested(&Projector::material, &ProjectorMaterial::strength)},
        {"softness", fields::Nested(&Projector::material, &ProjectorMaterial::softness)}};
    return table;
}

}  // namespace engine
