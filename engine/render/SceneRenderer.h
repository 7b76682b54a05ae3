#pragma once
// Turns the scene into renderer input: one view per enabled camera, in depth order, with the
// scene's light, the mesh renderers of the camera's layers, its command buffers and the
// projected shadow.
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Camera;

class SceneRenderer {
public:
    /// What the camera sees this frame (usable without a GPU).
    static RenderView BuildView(const Camera& camera);
    /// Marks every enabled renderer seen or not by the cameras (a frustum test of its bounds
    /// for each camera that draws its layer) and raises the changes. DrawFrame does it after
    /// drawing; headless runs never do.
    static void UpdateVisibility(const std::vector<Camera*>& cameras);
    /// Draws every enabled camera into a target of the given pixel size. Does nothing with the
    /// null renderer (headless runs never gather draw items).
    static void DrawFrame(Renderer& renderer, int pixelWidth, int pixelHeight);
    /// What the latest DrawFrame drew, over all cameras (the developer overlay shows it).
    static const RenderStats& LastFrameStats();
};

}  // namespace engine
