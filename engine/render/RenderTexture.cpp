/*
 * Creates the GL objects behind an off-screen picture when its framebuffer is first asked for, and
 * deletes them on destruction or when the renderer goes. Textures that hold GL objects sit in one
 * shared list: creation adds to it and Release takes out, which is how ReleaseAll reaches them. A
 * released texture that was not refused is built again by the next Framebuffer call, so that call
 * needs a current GL context.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/GL.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
// Textures whose GPU side exists, so the renderer can free them before its context ends.
std::vector<RenderTexture*>& Live() {
    static std::vector<RenderTexture*> live;
    return live;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : mWidth(std::max(width, 1)),
      mHeight(std::max(height, 1)),
      mDepthBits(std::max(depthBits, 0)),
      mFormat(format) {}

RenderTexture::~RenderTexture() {
    Release();
}

unsigned RenderTexture::Framebuffer() {
    if (mFramebuffer || mRefused) return mFramebuffer;
    const GLint filter = mFilter == FilterMode::Bilinear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = mWrap == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    const bool single = mFormat == RenderTextureFormat::R8;
    glGenTextures(1, &mColor);
    glBindTexture(GL_TEXTURE_2D, mColor);
    // GL's default minifying filter reads mipmaps, and with level 0 alone the texture would be
    // incomplete, so a filter without mipmaps is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, mWidth, mHeight, 0,
                 single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Any positive depth gets the same 24-bit buffer, so 16 and 24 come out alike; 0 leaves mDepth
    // at 0 and nothing is attached below.
    if (mDepthBits > 0) {
        glGenRenderbuffers(1, &mDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, mDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, mWidth, mHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    glGenFramebuffers(1, &mFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mColor, 0);
    if (mDepth)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, mDepth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Listed before the status is looked at, so the Release on failure finds the entry and removes
    // it.
    Live().push_back(this);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        LogError("RenderTexture {}x{}: the driver refused the framebuffer ({:#x})", mWidth, mHeight,
                 static_cast<unsigned>(status));
        Release();
        // Release has zeroed mFramebuffer, so without this flag each later call would build and
        // fail again.
        mRefused = true;
        return 0;
    }
    return mFramebuffer;
}

void RenderTexture::Release() {
    if (!mFramebuffer && !mColor && !mDepth) return;
    if (mFramebuffer) glDeleteFramebuffers(1, &mFramebuffer);
    if (mColor) glDeleteTextures(1, &mColor);
    if (mDepth) glDeleteRenderbuffers(1, &mDepth);
    mFramebuffer = mColor = mDepth = 0;
    std::erase(Live(), this);
}

void RenderTexture::ReleaseAll() {
    // Walks a copy, because Release erases from the list itself.
    std::vector<RenderTexture*> live = Live();
    for (RenderTexture* t : live) t->Release();
}

}  // namespace engine
