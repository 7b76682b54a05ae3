#pragma once
// The browser platform: the SDL2 window on the page's canvas (WebGL2, the same GLES renderer and
// ImGui back ends as the desktop window), sized by the page's style sheet and followed on every
// resize, with the page's own life cycle as focus and quit: a hidden tab loses focus, a page
// that is left quits. The browser paces the frames (requestAnimationFrame), so nothing waits.
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"

#include <optional>

namespace engine {

class WebPlatform final : public Platform {
public:
    explicit WebPlatform(WindowOptions window, std::optional<double> fixedDelta = std::nullopt);

    bool Init(std::string* error) override;
    void PollEvents(PlatformEvents& events) override;
    double NextFrameDelta() override;
    bool IsHeadless() const override { return false; }
    void Shutdown() override { mSdl.Shutdown(); }
    bool DrawableSize(int& width, int& height) const override {
        return mSdl.DrawableSize(width, height);
    }
    void Present() override { mSdl.Present(); }

    /// The page's visibility changed; the next poll reports it as a focus change.
    static void QueueFocus(bool focused) { sFocus = focused; }
    /// The page is being left; the next poll reports quit.
    static void QueueQuit() { sQuit = true; }
    /// The canvas's size on the page in CSS pixels (0 when there is none).
    static void CanvasCssSize(int& width, int& height);

private:
    void FitCanvas();

    SdlPlatform mSdl;
    std::optional<double> mFixedDelta;
    double mLastMs = 0;
    static inline std::optional<bool> sFocus;
    static inline bool sQuit = false;
};

}  // namespace engine
