/*
 * Records draws by weak choice of moment: a renderer is looked up again when the items are built,
 * so a recorded draw uses its current placement, and one whose renderer is gone, disabled or
 * inactive yields no item.
 */
#include "engine/render/CommandBuffer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CommandBuffer::DrawRenderer(MeshRenderer* renderer, const Material& material) {
    if (renderer) mDraws.push_back({Ref<MeshRenderer>(renderer), material});
}

void CommandBuffer::AppendItems(std::vector<DrawItem>& out) const {
    out.reserve(out.size() + mDraws.size());
    for (const Draw& d : mDraws) {
        const MeshRenderer* r = d.renderer.Get();
        if (!r || !r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
        DrawItem item = r->ToDrawItem();
        // The recorded material replaces the renderer's own in this copy only.
        item.material = d.material;
        out.push_back(item);
    }
}

}  // namespace engine
