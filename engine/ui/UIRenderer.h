#pragma once
// The interface's draw pass: every screen-space canvas, in canvas order then hierarchy order,
// into ImGui's background draw list (under the debug overlay), so the whole interface goes to
// the GPU with ImGui's own batched draw calls. Windowed runs only; ImGuiLayer calls Draw at the
// start of every ImGui frame. Sprites are uploaded as GL textures on first use.
#include <memory>

struct ImDrawList;

namespace engine {

class Sprite;

class UIRenderer {
public:
    /// Lays out and draws every canvas into the list.
    static void Draw(ImDrawList* list);
    /// The ImGui texture of a sprite, uploaded on first use (null without a GL context).
    static void* TextureFor(const std::shared_ptr<const Sprite>& sprite);
    /// Frees the uploaded textures (the GL context is about to go).
    static void ReleaseTextures();
    /// Whether Draw uploads textures (windowed runs).
    static void SetGpuAvailable(bool available);
};

}  // namespace engine
