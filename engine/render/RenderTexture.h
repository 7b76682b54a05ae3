#pragma once
// An off-screen picture a camera draws into instead of the screen: for the interface to show (a
// model turning inside a popup) or for the renderer to sample (the projected shadow's map). The
// GPU side is made by the renderer on the first draw and freed with the texture, or with the
// renderer when that goes first; headless runs never make it.
#include <string>

namespace engine {

enum class RenderTextureFormat { RGBA8, R8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class RenderTexture {
public:
    /// depthBits 0 makes no depth buffer: what draws into it keeps its nearest value by
    /// blending (the shadow casters do).
    RenderTexture(int width, int height, int depthBits = 24,
                  RenderTextureFormat format = RenderTextureFormat::RGBA8);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    int depth() const { return mDepthBits; }
    RenderTextureFormat format() const { return mFormat; }
    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    /// Samples per pixel; only 1 (no anti-aliasing) is drawn.
    int antiAliasing() const { return mAntiAliasing; }
    void SetAntiAliasing(int samples) { mAntiAliasing = samples < 1 ? 1 : samples; }
    /// Sampling settings; set before the first draw (they are applied when the GPU side is made).
    FilterMode filterMode() const { return mFilter; }
    void SetFilterMode(FilterMode mode) { mFilter = mode; }
    TextureWrapMode wrapMode() const { return mWrap; }
    void SetWrapMode(TextureWrapMode mode) { mWrap = mode; }

    /// The colour texture, 0 until something was drawn into it.
    unsigned colorTexture() const { return mColor; }

    /// For the renderer: the framebuffer to draw into, made on first use (0 when it failed).
    unsigned Framebuffer();
    /// For the renderer going away: frees every texture's GPU side while its context lives.
    static void ReleaseAll();

private:
    void Release();
    int mWidth, mHeight;
    int mDepthBits;
    RenderTextureFormat mFormat;
    FilterMode mFilter = FilterMode::Bilinear;
    TextureWrapMode mWrap = TextureWrapMode::Clamp;
    int mAntiAliasing = 1;
    std::string mName;
    unsigned mFramebuffer = 0, mColor = 0, mDepth = 0;
    bool mRefused = false;  // asked once: a driver that refuses keeps refusing
};

}  // namespace engine
