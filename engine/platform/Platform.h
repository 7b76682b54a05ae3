#pragma once
// What the app loop needs from the machine it runs on: events, frame timing and presentation.
// The headless platform drives tests and simulations; the windowed one is SDL2 + OpenGL ES.
#include <optional>
#include <string>

namespace engine {

struct PlatformEvents {
    bool quit = false;
    std::optional<bool> focus;  // set when focus changed since the last poll
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool Init(std::string* error) = 0;
    virtual void PollEvents(PlatformEvents& events) = 0;
    /// Seconds since the previous frame (a fixed step when headless).
    virtual double NextFrameDelta() = 0;
    virtual bool IsHeadless() const = 0;
    virtual void Shutdown() {}

    /// The size to draw the frame at; false when there is nothing to draw into.
    virtual bool DrawableSize(int& width, int& height) const {
        width = height = 0;
        return false;
    }
    /// Shows the drawn frame (windowed platforms swap buffers).
    virtual void Present() {}
};

}  // namespace engine
