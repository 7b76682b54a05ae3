#pragma once
// An off-screen picture a camera draws into instead of the screen, for the interface to show
// (a model turning inside a popup). The GPU side is made by the renderer on the first draw and
// freed with the texture, or with the renderer when that goes first; headless runs never make it.
#include <memory>

namespace engine {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    /// The colour texture, 0 until something was drawn into it.
    unsigned colorTexture() const { return mColor; }

    /// For the renderer: the framebuffer to draw into, made on first use (0 when it failed).
    unsigned Framebuffer();
    /// For the renderer going away: frees every texture's GPU side while its context lives.
    static void ReleaseAll();

private:
    void Release();
    int mWidth, mHeight;
    unsigned mFramebuffer = 0, mColor = 0, mDepth = 0;
    bool mRefused = false;  // asked once: a driver that refuses keeps refusing
};

}  // namespace engine
