#pragma once
// Turns the scene into renderer input: one view per enabled camera, in depth order, with the
// scene's light and the mesh renderers of the camera's layers.
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

class SceneRenderer {
public:
    /// What the camera sees this frame (usable without a GPU).
    static RenderView BuildView(const Camera& camera);
    /// Draws every enabled camera into a target of the given pixel size. Does nothing with the
    /// null renderer (headless runs never gather draw items).
    static void DrawFrame(Renderer& renderer, int pixelWidth, int pixelHeight);
    /// What the latest DrawFrame drew, over all cameras (the developer overlay shows it).
    static const RenderStats& LastFrameStats();
};

}  // namespace engine
