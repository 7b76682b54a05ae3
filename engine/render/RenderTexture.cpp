#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
uint32_t NextId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : mDepthBits(std::max(depthBits, 0)) {
    mDesc.id = NextId();
    mDesc.width = std::max(width, 1);
    mDesc.height = std::max(height, 1);
    mDesc.format = format;
}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() {
    Graphics::renderer().ReleaseRenderTexture(mDesc.id);
}

}  // namespace engine
