#include "engine/render/SceneRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

RenderView SceneRenderer::BuildView(const Camera& camera) {
    RenderView view;
    view.camera = camera.View();
    view.background = camera.background();
    view.target = camera.targetTexture().get();
    view.viewport = view.target ? ViewportRect{} : camera.rect();
    view.light = Light::SceneSettings();
    view.items.reserve(MeshRenderer::Enabled().size());
    for (const MeshRenderer* r : MeshRenderer::Enabled())
        if (camera.Draws(r->gameObject()->layer())) view.items.push_back(r->ToDrawItem());
    return view;
}

namespace {
RenderStats sLastFrame;
}

void SceneRenderer::DrawFrame(Renderer& renderer, int pixelWidth, int pixelHeight) {
    sLastFrame = {};
    if (renderer.IsNull()) return;
    renderer.BeginFrame(pixelWidth, pixelHeight);
    for (Camera* camera : Camera::allCameras()) sLastFrame += renderer.Render(BuildView(*camera));
}

const RenderStats& SceneRenderer::LastFrameStats() {
    return sLastFrame;
}

}  // namespace engine
