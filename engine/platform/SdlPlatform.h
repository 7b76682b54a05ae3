#pragma once
// The windowed platform: an SDL2 window with an OpenGL ES 3.0 context, the GLES renderer and
// ImGui's SDL2 and OpenGL3 back ends. It turns window events into the app loop's focus and quit
// events, paces frames (vsync, and a 60 fps cap when the driver does not wait), gives the loop
// the size to draw at and presents what it drew.
#include "engine/core/Event.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlWindow.h"

#include <cstdint>
#include <optional>

union SDL_Event;

namespace engine {

class SdlPlatform final : public Platform {
public:
    /// With `fixedDelta` every frame advances the clock by that step and nothing waits
    /// (screenshots and recordings come out the same on every machine).
    explicit SdlPlatform(WindowOptions window, std::optional<double> fixedDelta = std::nullopt);
    ~SdlPlatform() override;

    bool Init(std::string* error) override;
    void PollEvents(PlatformEvents& events) override;
    double NextFrameDelta() override;
    bool IsHeadless() const override { return false; }
    void Shutdown() override;
    bool DrawableSize(int& width, int& height) const override;
    void Present() override;

    SdlWindow& window() { return mWindow; }
    /// Every SDL event, after ImGui saw it (input handling subscribes here).
    static Event<const SDL_Event&>& Events() { return sEvents; }

    static constexpr double TargetFrameRate = 60;
    static constexpr double MaxFrameDelta = 0.1;  // a stall is not replayed as one huge step

private:
    void UpdateScreenSize();

    WindowOptions mOptions;
    std::optional<double> mFixedDelta;
    SdlWindow mWindow;
    bool mStarted = false;
    uint64_t mLastCounter = 0;
    static inline Event<const SDL_Event&> sEvents;
};

}  // namespace engine
