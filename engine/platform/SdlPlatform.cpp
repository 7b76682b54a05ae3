/*
 * Runs the engine in an SDL window. Init brings up SDL, the window with its GL context, the
 * renderer and the interface in that order, since each needs the one before, and Shutdown releases
 * them in reverse. In each frame PollEvents hands events to the interface, the input and the
 * subscribers, and NextFrameDelta waits if needed and reports the time passed. The mStarted flag
 * tells whether there is anything to release, draw into or present.
 */
#include "engine/platform/SdlPlatform.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Gpu.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ImGuiLayer.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlPlatform::SdlPlatform(WindowOptions window, std::optional<double> fixedDelta)
    : mOptions(std::move(window)), mFixedDelta(fixedDelta) {
    if (mFixedDelta) mOptions.vsync = false;  // fixed steps run as fast as the machine draws
}

// Does nothing more if Shutdown has already run, as mStarted is false by then.
SdlPlatform::~SdlPlatform() {
    Shutdown();
}

bool SdlPlatform::Init(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // Set before the window opens, because Shutdown returns at once without it and the failure
    // paths below count on it to release SDL.
    mStarted = true;
    if (!mWindow.Open(mOptions, error)) {
        Shutdown();
        return false;
    }
    LogInfo("OpenGL ES: {}", gpu::DriverDescription());
    auto renderer = std::make_unique<GlesRenderer>();
    if (!renderer->Init()) {
        if (error) *error = "the renderer cannot start on this OpenGL ES driver";
        Shutdown();
        return false;
    }
    // Graphics owns the renderer from here on. It is handed over only after its Init succeeded.
    Graphics::SetRenderer(std::move(renderer));
    if (!ImGuiLayer::InitWindowed(mWindow.handle(), mWindow.glContext())) {
        if (error) *error = "the interface cannot start on this window";
        Shutdown();
        return false;
    }
    // The screen gets its real size before the first frame, without waiting for a poll.
    UpdateScreenSize();
    App::Enable(EngineSystem::Gui);
    // Timing starts here, so the time spent starting up does not count towards the first frame.
    mLastCounter = SDL_GetPerformanceCounter();
    return true;
}

void SdlPlatform::Shutdown() {
    if (!mStarted) return;
    // The interface system is switched off before the layer it draws with goes away.
    App::Enable(EngineSystem::Gui, false);
    ImGuiLayer::Shutdown();
    Graphics::Reset();  // frees the GL objects while the context is still current
    mWindow.Close();
    // Balances the call in Init. The window held the video system separately and gave that up in
    // Close.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    mStarted = false;
}

bool SdlPlatform::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (!mStarted) return false;
    mWindow.DrawableSize(width, height);
    return true;
}

void SdlPlatform::Present() {
    if (mStarted) mWindow.Present();
}

void SdlPlatform::UpdateScreenSize() {
    int w = 0, h = 0;
    mWindow.DrawableSize(w, h);
    // A size of zero is skipped, so the screen keeps its last usable size. SetSize is called only
    // on a real change.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
}

// Drains the whole queue. Focus holds a single value, so a loss followed by a gain in the same
// poll reports only the gain, while quit stays set once any event asks for it.
void SdlPlatform::PollEvents(PlatformEvents& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGuiLayer::ProcessEvent(e);
        FeedSdlInputEvent(e);
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                events.quit = true;
                break;
            // Phones report going to the background instead of losing window focus.
            case SDL_APP_WILLENTERBACKGROUND:
                events.focus = false;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                events.focus = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) events.focus = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) events.focus = true;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) events.quit = true;
                break;
            default:
                break;
        }
        sEvents.Invoke(e);
    }
    // Measured once after the queue is empty, so several resize events in one poll lead to one
    // update at most.
    UpdateScreenSize();
}

double SdlPlatform::NextFrameDelta() {
    if (mFixedDelta) return *mFixedDelta;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto since = [&](uint64_t from) {
        return static_cast<double>(SDL_GetPerformanceCounter() - from) / frequency;
    };
    // Vsync paces the frames where the driver honours it; the cap also covers drivers that
    // accept the swap interval and do not wait (virtual displays), and minimised windows.
    double elapsed = since(mLastCounter);
    double target = 1.0 / TargetFrameRate;
    // At 5 ms elapsed, about 11.67 ms remain of the 16.67 ms target and SDL_Delay gets 11. The 1
    // ms margin skips waits that would be cut down to 0, and the elapsed time is read again
    // because a sleep can overrun.
    if (elapsed < target - 0.001) {
        SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000));
        elapsed = since(mLastCounter);
    }
    // Taken after the sleep, so the wait belongs to this frame and not to the next.
    mLastCounter = SDL_GetPerformanceCounter();
    // A stall of 0.5 s is reported as 0.1 s.
    return std::clamp(elapsed, 0.0, MaxFrameDelta);
}

}  // namespace engine
