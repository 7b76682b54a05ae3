#pragma once
// The game window: SDL2 with an OpenGL ES 3.0 context through EGL (the same path as on Android),
// high-DPI aware and resizable, with vsync when the driver offers it.
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Gearstack";
    int width = 540;  // window size in screen coordinates (portrait by default)
    int height = 960;
    bool vsync = true;
    bool hidden = false;  // created without being shown (off-screen tests)
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow() { Close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and makes its context current; false with the reason on failure.
    bool Open(const WindowOptions& options, std::string* error);
    void Close();
    bool IsOpen() const { return mWindow != nullptr; }

    SDL_Window* handle() const { return mWindow; }
    void* glContext() const { return mContext; }
    /// Whether buffer swaps wait for the display (otherwise the caller paces frames).
    bool HasVsync() const { return mVsync; }
    /// The size in pixels of what the context draws into (larger than the window on high DPI).
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void Present();
    /// Makes this window's context the current one (when a process has several windows).
    bool MakeCurrent();

private:
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
    bool mVsync = false;
    bool mOwnsVideo = false;
};

}  // namespace engine
