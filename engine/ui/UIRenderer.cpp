/*
 * Walks the canvases' elements and lets their enabled graphics draw into one ImGui list, switching
 * clip rectangles between elements. It also holds the sprite texture cache, which Graphic drawing
 * code reaches through TextureFor; entries stay until ReleaseTextures empties it.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/assets/Sprite.h"
#include "engine/core/Application.h"
#include "engine/render/Gpu.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"

#include <imgui.h>

#include <unordered_map>

namespace engine {

namespace {

struct Uploaded {
    std::shared_ptr<const Sprite> sprite;  // keeps the address from being reused
    unsigned texture = 0;
};
std::unordered_map<const Sprite*, Uploaded> sTextures;
bool sGpu = false;

unsigned Upload(const Sprite& sprite) {
    return gpu::UploadRgbaTexture(sprite.width(), sprite.height(), sprite.rgba().data());
}

}  // namespace

void UIRenderer::SetGpuAvailable(bool available) {
    sGpu = available;
}

void* UIRenderer::TextureFor(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite || !sGpu || sprite->width() <= 0 || sprite->height() <= 0) return nullptr;
    auto it = sTextures.find(sprite.get());
    if (it == sTextures.end())
        it = sTextures.emplace(sprite.get(), Uploaded{sprite, Upload(*sprite)}).first;
    return reinterpret_cast<void*>(static_cast<intptr_t>(it->second.texture));
}

void UIRenderer::ReleaseTextures() {
    // Must run while the flag is still set, or the entries are dropped without deleting their
    // textures.
    if (sGpu)
        for (auto& [key, t] : sTextures) gpu::DeleteTexture(t.texture);
    sTextures.clear();
}

void UIRenderer::Draw(ImDrawList* list) {
    std::vector<UIElement> elements = WalkCanvases(true);
    if (!list || elements.empty()) return;
    UIDrawContext ctx;
    ctx.drawList = list;
    ctx.screenHeight = static_cast<float>(Screen::height());
    ctx.pixelsPerUnit = Canvas::ScaleFactor();
    bool clipped = false;
    for (const UIElement& e : elements) {
        if (e.alpha <= 0) continue;
        // At most one clip is pushed at a time, so neighbours' clips never intersect each other.
        // Skipped elements leave it in place for the next drawn one, or the line after the loop,
        // to pop.
        if (clipped) list->PopClipRect();
        clipped = e.clip.has_value();
        if (clipped) {
            // ImGui wants the top-left corner first, and canvas y runs up, so yMax goes with the
            // left edge.
            Vector2 a = ctx.ToScreen({e.clip->x, e.clip->yMax()});
            Vector2 b = ctx.ToScreen({e.clip->xMax(), e.clip->y});
            list->PushClipRect(ImVec2(a.x, a.y), ImVec2(b.x, b.y), true);
        }
        ctx.alpha = e.alpha;
        for (auto& c : e.gameObject->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && c->enabled()) g->Draw(e.frame, ctx);
    }
    if (clipped) list->PopClipRect();
}

}  // namespace engine
