#pragma once
// Dear ImGui for the whole process: one context, a frame opened before the components' OnGUI
// pass and closed after it. Windowed runs use the SDL2 and OpenGL3 back ends; headless runs use a
// null back end (display size from Screen, the pointer from engine::Input unless a script sets
// one, nothing drawn), so OnGUI code
// runs the same everywhere and tests can press buttons.
#include "engine/core/EngineState.h"
#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

#include <cstddef>
#include <optional>
#include <string_view>

struct SDL_Window;
union SDL_Event;

namespace engine {

class ImGuiLayer {
public:
    /// Starts ImGui drawing into the window's current GL context. Loads the fonts.
    static bool InitWindowed(SDL_Window* window, void* glContext);
    /// Starts ImGui without a window: no fonts are searched, the built-in one is used. The
    /// caller opens and closes the frames (the app loop does, around OnGUI, once its interface
    /// is switched on).
    static void InitHeadless();
    static void Shutdown();
    /// No overlay, for a new engine context (which shuts its own down when it ends).
    static std::unique_ptr<ModuleState> NewContextState();
    static bool IsInitialized();
    static bool IsWindowed();

    /// Feeds a window event to ImGui (windowed runs).
    static void ProcessEvent(const SDL_Event& event);
    /// Opens the frame: back-end input, display size, the full-screen host of the GUI helpers.
    static void BeginFrame(float deltaTime);
    /// Closes the frame and, windowed, draws it over the scene.
    static void EndFrame();
    static bool InFrame();

    /// A scripted pointer in display coordinates (top-left origin) that replaces the real one
    /// until cleared; tests and the autoplay bot press buttons with it.
    static void SetScriptedPointer(Vector2 position, bool down);
    static void ClearScriptedPointer();

    /// Texts about to be drawn pass through here: a character the atlas lacks is added to it
    /// before the next frame (it shows as missing for this one). Free for plain ASCII.
    static void NoteText(std::string_view utf8);
    /// Characters the windowed atlas holds beyond its fixed Latin and symbol ranges.
    static size_t ExtraGlyphCount();

    /// The draw commands and triangles of the latest windowed frame's interface.
    static const RenderStats& LastFrameStats();

    /// Pixel size the fonts are rasterised at (before the high-DPI factor).
    static constexpr float FontPixels = 40;
};

}  // namespace engine
