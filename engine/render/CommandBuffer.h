#pragma once
// A list of draws a camera runs in addition to (or instead of) the objects of its culling mask:
// each draws one renderer's mesh where the renderer stands at drawing time, with a material of
// the recorder's choosing (a shadow caster pass, for instance).
#include "engine/render/RenderTypes.h"
#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace engine {

class MeshRenderer;

/// Where in a camera's drawing a command buffer runs.
enum class CameraEvent { BeforeImageEffectsOpaque };

class CommandBuffer {
public:
    std::string name;

    void Clear() { mDraws.clear(); }
    void DrawRenderer(MeshRenderer* renderer, const Material& material);
    /// Forgets every draw; kept for symmetry with the buffers' owners, which release old ones.
    void Release() { mDraws.clear(); }
    size_t size() const { return mDraws.size(); }

    /// The draw items of the renderers still alive and enabled, placed as they stand now.
    void AppendItems(std::vector<DrawItem>& out) const;

private:
    struct Draw {
        Ref<MeshRenderer> renderer;
        Material material;
    };
    std::vector<Draw> mDraws;
};

}  // namespace engine
