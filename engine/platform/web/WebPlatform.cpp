#include "engine/platform/web/WebPlatform.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

WebPlatform::WebPlatform(WindowOptions window, std::optional<double> fixedDelta)
    : mSdl(std::move(window), fixedDelta), mFixedDelta(fixedDelta) {}

bool WebPlatform::Init(std::string* error) {
    if (!mSdl.Init(error)) return false;
    FitCanvas();
    mLastMs = emscripten_get_now();
    return true;
}

void WebPlatform::CanvasCssSize(int& width, int& height) {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) w = h = 0;
    width = static_cast<int>(std::lround(w));
    height = static_cast<int>(std::lround(h));
}

// The style sheet decides the canvas's size on the page; the window follows it, and the
// drawing buffer is that size times the device's pixel ratio, so a phone draws sharp.
void WebPlatform::FitCanvas() {
    SDL_Window* window = mSdl.window().handle();
    if (!window) return;
    int cssW = 0, cssH = 0;
    CanvasCssSize(cssW, cssH);
    if (cssW < 1 || cssH < 1) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const double ratio = emscripten_get_device_pixel_ratio();
    int pixelW = 0, pixelH = 0;
    emscripten_get_canvas_element_size("#canvas", &pixelW, &pixelH);
    const int wantW = static_cast<int>(std::lround(cssW * ratio));
    const int wantH = static_cast<int>(std::lround(cssH * ratio));
    if (w == cssW && h == cssH && pixelW == wantW && pixelH == wantH) return;
    SDL_SetWindowSize(window, cssW, cssH);
    emscripten_set_canvas_element_size("#canvas", wantW, wantH);
    // SDL may pin the canvas's CSS size to the window's; the style sheet keeps that job.
    EM_ASM({
        const canvas = document.getElementById('canvas');
        if (canvas) {
            canvas.style.removeProperty('width');
            canvas.style.removeProperty('height');
        }
    });
}

void WebPlatform::PollEvents(PlatformEvents& events) {
    FitCanvas();
    mSdl.PollEvents(events);
    if (sFocus) events.focus = std::exchange(sFocus, std::nullopt);
    if (std::exchange(sQuit, false)) events.quit = true;
}

double WebPlatform::NextFrameDelta() {
    if (mFixedDelta) return *mFixedDelta;
    const double now = emscripten_get_now();
    const double elapsed = (now - mLastMs) / 1000.0;
    mLastMs = now;
    return std::clamp(elapsed, 0.0, SdlPlatform::MaxFrameDelta);
}

}  // namespace engine
