/*
 * Holds the current renderer in a context slot that starts with a null one, and resolves shader
 * names and pixel reads. Replacing the renderer destroys the previous one, so a reference from
 * renderer() must not be kept across SetRenderer or Reset.
 */
#include "engine/render/Renderer.h"

namespace engine {

namespace {
struct RenderState {
    std::unique_ptr<Renderer> renderer = std::make_unique<NullRenderer>();
};

StateSlot<RenderState> gRender;

std::unique_ptr<Renderer>& Current() {
    return gRender->renderer;
}
}  // namespace

std::optional<ShaderId> FindShader(std::string_view name) {
    if (name == "Standard") return ShaderId::Lit;
    if (name == "ProjectorShadow/ShadowCaster") return ShaderId::ShadowCaster;
    return std::nullopt;
}

Vector4 Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Vector4(0);
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Vector4(p[0], p[1], p[2], p[3]) / 255.f;
}

std::unique_ptr<ModuleState> Graphics::NewContextState() {
    return gRender.InstallFresh();
}

Renderer& Graphics::renderer() {
    return *Current();
}

void Graphics::SetRenderer(std::unique_ptr<Renderer> renderer) {
    // Null becomes a NullRenderer, so renderer() can dereference without a check.
    Current() = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Graphics::Reset() {
    Current() = std::make_unique<NullRenderer>();
}

}  // namespace engine
