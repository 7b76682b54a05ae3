/*
 * Owns an SDL window, its OpenGL ES context and one hold on SDL's video system. Open acquires them
 * in order, and on any failure reports the reason and calls Close, which releases whatever was
 * reached. The other methods check for a window first, so a closed one reports zero sizes and
 * ignores Present.
 */
#include "engine/platform/SdlWindow.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

bool SdlWindow::Open(const WindowOptions& options, std::string* error) {
    // The SDL error text is read before Close, whose own SDL calls could replace it.
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        Close();
        return false;
    };
    // EGL gives desktop Mesa the same GLES context a phone has.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Counted by SDL: each window holds the video system until it closes.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start the video system");
    // Recorded at once, so Close gives back the hold even when a later step fails.
    mOwnsVideo = true;
    // SDL applies these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // With high DPI allowed, a 540x960 window on a display scaled by 2 draws into 1080x1920
    // pixels, which is why the log line below gives both sizes.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!mWindow) return fail("cannot open a window");
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) return fail("cannot create an OpenGL ES 3.0 context");
    if (SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext)) != 0)
        return fail("cannot use the OpenGL ES context");
    // True only when vsync was asked for and the driver accepted it. A refusal is not an error,
    // and Open carries on without vsync.
    mVsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    int dw = 0, dh = 0;
    DrawableSize(dw, dh);
    LogInfo("Window {}x{} ({}x{} pixels), vsync {}", options.width, options.height, dw, dh,
            mVsync ? "on" : "off");
    return true;
}

// Releases in reverse order of Open: the context, its window, then the video system. Each step
// checks and resets its own member, so a partly opened window and a second call both work.
void SdlWindow::Close() {
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    mContext = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mOwnsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    mOwnsVideo = false;
}

bool SdlWindow::MakeCurrent() {
    // Without a window this is false and SDL is not called.
    return mWindow && SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext)) == 0;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (mWindow) SDL_GL_GetDrawableSize(mWindow, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    width = height = 0;
    if (mWindow) SDL_GetWindowSize(mWindow, &width, &height);
}

void SdlWindow::Present() {
    if (mWindow) SDL_GL_SwapWindow(mWindow);
}

}  // namespace engine
