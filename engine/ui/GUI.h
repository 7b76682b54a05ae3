#pragma once
// Immediate-mode labels and buttons for OnGUI code (the debug overlay and tools), placed in pixel
// rectangles of a 1080 x 1920 portrait reference screen and scaled uniformly to the display
// (the smaller of the two axis factors, so a rectangle never leaves a narrower screen). Calls
// outside an ImGui frame draw nothing and press nothing. Controls are told apart by their order
// in the frame, so two buttons with the same text are two buttons.
#include "engine/core/EngineState.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

#include <string_view>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct GUIStyle {
    float fontSize = 36;  // reference pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    float padding = 8;  // reference pixels between the rectangle's edge and the text
    bool wordWrap = false;
    Vector4 textColor{1, 1, 1, 1};
    Vector4 background{0, 0, 0, 0};  // alpha 0 draws no box
    Vector4 hoverBackground{0, 0, 0, 0};
    Vector4 activeBackground{0, 0, 0, 0};  // while pressed
    float cornerRadius = 0;                // reference pixels
    float margin = 0;  // reference pixels the box is drawn inside its rectangle (rows stay apart)
};

struct GUISkin {
    GUIStyle label;
    GUIStyle button;
    static GUISkin Default();
};

class GUI {
public:
    static constexpr float ReferenceWidth = 1080;
    static constexpr float ReferenceHeight = 1920;

    /// The skin used by the calls without a style; change it or replace it.
    static GUISkin& skin();
    /// The default skin, for a new engine context.
    static std::unique_ptr<ModuleState> NewContextState();
    static void SetSkin(const GUISkin& skin) { GUI::skin() = skin; }

    /// True inside an ImGui frame, when labels and buttons take effect.
    static bool Available();
    /// Display units per reference pixel.
    static float Scale();
    static Rect ToDisplay(const Rect& reference);
    static Vector2 ToDisplay(const Vector2& reference);

    static void Label(const Rect& position, std::string_view text) {
        Label(position, text, skin().label);
    }
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
    /// True in the frame the pointer is released over the button it went down on.
    static bool Button(const Rect& position, std::string_view text) {
        return Button(position, text, skin().button);
    }
    static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
    /// Whether the pointer is over one of the latest frame's buttons (taps there are not world
    /// taps).
    static bool IsPointerOverControl();
    /// Whether a point of the screen (input pixels) lies on one of the latest frame's buttons.
    /// The interface asks it before its own buttons: a press there is the overlay's alone.
    static bool HitsControl(Vector2 screen);
};

}  // namespace engine
