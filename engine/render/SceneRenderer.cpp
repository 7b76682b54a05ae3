/*
 * Gathers each camera's settings, light, draw items and shadow into a view, has the renderer draw
 * it and adds up the counts. Once the cameras have drawn, a separate pass tests renderer bounds
 * against their frusta and updates the seen flags. Both passes read the shared list of enabled
 * mesh renderers and apply the camera's layer test, so an object on a layer that no camera draws
 * is neither drawn nor marked seen.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Visibility.h"
#include "engine/scene/GameObject.h"

namespace engine {

RenderView SceneRenderer::BuildView(const Camera& camera) {
    RenderView view;
    view.camera = camera.View();
    view.background = camera.background();
    // The view keeps plain pointers to this target and to the shadow texture below, so both must
    // outlive it.
    view.target = camera.targetTexture().get();
    // A camera's rect counts on the screen alone; a render texture is always filled whole.
    view.viewport = view.target ? ViewportRect{} : camera.rect();
    view.light = Light::SceneSettings();
    // The projected shadow falls on what the screen shows, not into render textures.
    const Projector* projector = view.target ? nullptr : Projector::Active();
    const std::optional<ShaderId>& replacement = camera.replacementShader();
    view.items.reserve(MeshRenderer::Enabled().size());
    for (const MeshRenderer* r : MeshRenderer::Enabled()) {
        const int layer = r->gameObject()->layer();
        if (!camera.Draws(layer)) continue;
        DrawItem item = r->ToDrawItem();
        // Changes the copy in this view, so the renderer's own material keeps its shader for other
        // cameras.
        if (replacement) item.material.shader = *replacement;
        item.receivesShadow = projector && !projector->Ignores(layer);
        view.items.push_back(item);
    }
    // Command buffer items join after the loop, so the layer test, the replacement shader and the
    // receiver flag above are not applied to them here.
    for (const auto& [event, buffer] : camera.commandBuffers())
        if (buffer) buffer->AppendItems(view.items);
    if (projector) {
        const RenderTexture& texture = *projector->material.shadowTex;
        view.shadow.texture = &texture;
        view.shadow.textureSize = texture.width();
        view.shadow.viewProjection = projector->View().ViewProjection();
        view.shadow.strength = projector->material.strength;
        view.shadow.softness = projector->material.softness;
    }
    return view;
}

void SceneRenderer::UpdateVisibility(const std::vector<Camera*>& cameras) {
    std::vector<Frustum> frusta;
    frusta.reserve(cameras.size());
    // Built once per camera and in the same order, since frusta[i] is paired with cameras[i]
    // below.
    for (const Camera* c : cameras) frusta.emplace_back(c->View().ViewProjection());
    // Collected first: a visibility handler may enable or disable renderers.
    std::vector<Ref<MeshRenderer>> changed;
    for (MeshRenderer* r : MeshRenderer::Enabled()) {
        const int layer = r->gameObject()->layer();
        bool seen = false;
        bool placed = false;
        BoundingSphere bounds;
        // Stops at the first camera that sees the bounds; with no cameras the loop is skipped and
        // the renderer counts as unseen.
        for (size_t i = 0; i < cameras.size() && !seen; ++i) {
            if (!cameras[i]->Draws(layer)) continue;
            if (!placed) {  // only renderers some camera draws are placed at all
                bounds = WorldBounds(MeshBounds(r->mesh()), r->transform()->localToWorldMatrix());
                placed = true;
            }
            seen = frusta[i].Intersects(bounds);
        }
        if (seen != r->isVisible()) changed.emplace_back(r);
    }
    for (const Ref<MeshRenderer>& r : changed)
        if (MeshRenderer* renderer = r.Get()) renderer->SetVisible(!renderer->isVisible());
}

namespace {
RenderStats sLastFrame;
}

void SceneRenderer::DrawFrame(Renderer& renderer, int pixelWidth, int pixelHeight) {
    // Cleared before the null check, so a null renderer leaves zero counts instead of those of an
    // earlier frame.
    sLastFrame = {};
    if (renderer.IsNull()) return;
    renderer.BeginFrame(pixelWidth, pixelHeight);
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (Camera* camera : cameras) sLastFrame += renderer.Render(BuildView(*camera));
    // Runs after the last view is drawn, so what visibility handlers change in the scene cannot
    // alter this frame's picture.
    UpdateVisibility(cameras);
}

const RenderStats& SceneRenderer::LastFrameStats() {
    return sLastFrame;
}

}  // namespace engine
