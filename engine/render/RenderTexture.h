#pragma once
// A texture cameras can draw into. The object only describes it; the renderer makes its GPU side
// the first time a camera draws into it and frees it with the object, so headless runs (the null
// renderer) never allocate one.
#include "engine/render/RenderTypes.h"

#include <string>

namespace engine {

class RenderTexture {
public:
    /// depthBits is recorded only: no depth buffer is made, so what draws into a render texture
    /// keeps its nearest value by blending (the shadow casters do).
    RenderTexture(int width, int height, int depthBits,
                  RenderTextureFormat format = RenderTextureFormat::RGBA8);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    uint32_t id() const { return mDesc.id; }
    int width() const { return mDesc.width; }
    int height() const { return mDesc.height; }
    int depth() const { return mDepthBits; }
    RenderTextureFormat format() const { return mDesc.format; }
    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    /// Samples per pixel; only 1 (no anti-aliasing) is drawn.
    int antiAliasing() const { return mAntiAliasing; }
    void SetAntiAliasing(int samples) { mAntiAliasing = samples < 1 ? 1 : samples; }
    FilterMode filterMode() const { return mDesc.filter; }
    void SetFilterMode(FilterMode mode) { mDesc.filter = mode; }
    TextureWrapMode wrapMode() const { return mDesc.wrap; }
    void SetWrapMode(TextureWrapMode mode) { mDesc.wrap = mode; }

    const RenderTextureDesc& Desc() const { return mDesc; }
    /// Frees the GPU side now (it is made again on the next use).
    void Release();

private:
    RenderTextureDesc mDesc;
    int mDepthBits = 0;
    int mAntiAliasing = 1;
    std::string mName;
};

}  // namespace engine
