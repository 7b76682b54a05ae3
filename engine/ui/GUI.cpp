/*
 * Draws labels and buttons into ImGui's current window and remembers where the latest frame's
 * buttons lie. A call scales its reference rectangle to display units, then paints a box and the
 * text; a button also places an invisible ImGui item that detects the press. The first control
 * call of a new ImGui frame restarts the shared record, so the pointer queries know only the
 * buttons issued so far in that frame.
 */
#include "engine/ui/GUI.h"

#include "engine/input/Input.h"
#include "engine/ui/ImGuiLayer.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// The initial -1 matches no ImGui frame number, so the first control call starts a fresh record.
struct FrameState {
    int frame = -1;
    int nextControl = 0;
    bool overControl = false;   // over a button of the latest frame that drew buttons
    std::vector<Rect> buttons;  // where that frame's buttons lie, in display units
};
FrameState sFrame;

// Control ids restart every frame, so a control keeps its id while the calls keep their order.
void SyncFrame() {
    int frame = ImGui::GetFrameCount();
    if (frame == sFrame.frame) return;
    sFrame.frame = frame;
    sFrame.nextControl = 0;
    sFrame.overControl = false;
    sFrame.buttons.clear();
}

// The buttons describe the screen only while they are the latest frame's: a frame that drew
// none (the overlay hidden) leaves nothing to hit.
bool ButtonsCurrent() {
    // The context test comes first because ImGui's frame count cannot be read without a context.
    return ImGui::GetCurrentContext() && sFrame.frame == ImGui::GetFrameCount();
}

ImU32 ToColor(const Vector4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

void DrawText(const Rect& box, std::string_view text, const GUIStyle& style) {
    if (text.empty() || style.textColor.a <= 0) return;
    ImGuiLayer::NoteText(text);
    float scale = GUI::Scale();
    float size = style.fontSize * scale;
    float pad = style.padding * scale;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // ImGui takes a wrap width of 0 as no wrapping, so a box narrower than its padding still gets
    // at least 1.
    float wrap = style.wordWrap ? std::max(box.width - 2 * pad, 1.f) : 0.f;
    ImFont* font = ImGui::GetFont();
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    // Relies on TextAnchor being listed row by row: MiddleRight is 5, so column 5 % 3 = 2 (right)
    // and row 5 / 3 = 1 (middle).
    int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
    int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
    float x = box.x + pad, y = box.y + pad;
    if (column == 1) x = box.x + (box.width - extent.x) / 2;
    if (column == 2) x = box.xMax() - pad - extent.x;
    if (row == 1) y = box.y + (box.height - extent.y) / 2;
    if (row == 2) y = box.yMax() - pad - extent.y;
    ImVec4 clip(box.x, box.y, box.xMax(), box.yMax());
    ImGui::GetWindowDrawList()->AddText(font, size, ImVec2(x, y), ToColor(style.textColor), begin,
                                        end, wrap, &clip);
}

void DrawBox(const Rect& box, const Vector4& color, const GUIStyle& style) {
    if (color.a <= 0) return;
    // The margin shrinks only the painted box; a button still reacts over its whole rectangle.
    float inset = style.margin * GUI::Scale();
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(box.x + inset, box.y + inset),
                                              ImVec2(box.xMax() - inset, box.yMax() - inset),
                                              ToColor(color), style.cornerRadius * GUI::Scale());
}

}  // namespace

GUISkin GUISkin::Default() {
    GUISkin skin;
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.button.background = {0.16f, 0.18f, 0.22f, 0.85f};
    skin.button.hoverBackground = {0.26f, 0.30f, 0.36f, 0.90f};
    skin.button.activeBackground = {0.10f, 0.12f, 0.15f, 0.95f};
    skin.button.cornerRadius = 8;
    skin.button.margin = 2;
    return skin;
}

namespace {
struct SkinState {
    GUISkin skin = GUISkin::Default();
};

StateSlot<SkinState> gSkin;
}  // namespace

GUISkin& GUI::skin() {
    return gSkin->skin;
}

std::unique_ptr<ModuleState> GUI::NewContextState() {
    return gSkin.InstallFresh();
}

bool GUI::Available() {
    return ImGuiLayer::InFrame() && ImGui::GetCurrentContext() != nullptr;
}

float GUI::Scale() {
    if (!ImGui::GetCurrentContext()) return 1;
    ImVec2 display = ImGui::GetIO().DisplaySize;
    if (display.x <= 0 || display.y <= 0) return 1;
    // A 540 x 1200 display gives min(0.5, 0.625) = 0.5. Rectangles scale from the top-left corner,
    // so the spare 240 units stay at the bottom.
    return std::min(display.x / ReferenceWidth, display.y / ReferenceHeight);
}

Rect GUI::ToDisplay(const Rect& r) {
    float s = Scale();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vector2 GUI::ToDisplay(const Vector2& p) {
    return p * Scale();
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!Available()) return;
    SyncFrame();
    // A label uses up an id too, so adding or dropping one shifts the ids of the buttons after it.
    ++sFrame.nextControl;
    Rect box = ToDisplay(position);
    DrawBox(box, style.background, style);
    DrawText(box, text, style);
}

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!Available()) return false;
    SyncFrame();
    Rect box = ToDisplay(position);
    // ImGui asserts on an invisible button of zero size. Returning here also takes no id and
    // records no rectangle.
    if (box.width < 1 || box.height < 1) return false;
    ImGui::PushID(sFrame.nextControl++);
    ImGui::SetCursorScreenPos(ImVec2(box.x, box.y));
    bool pressed = ImGui::InvisibleButton("##button", ImVec2(box.width, box.height));
    // Both queries refer to the last item submitted, so they must directly follow the invisible
    // button.
    bool hovered = ImGui::IsItemHovered();
    bool held = ImGui::IsItemActive();
    ImGui::PopID();
    if (hovered) sFrame.overControl = true;
    sFrame.buttons.push_back(box);
    // Held wins over hovered, and a state colour with alpha 0 falls through to the next: a held,
    // hovered button without an active colour shows its hover colour.
    const Vector4& bg = held && style.activeBackground.a > 0     ? style.activeBackground
                        : hovered && style.hoverBackground.a > 0 ? style.hoverBackground
                                                                 : style.background;
    DrawBox(box, bg, style);
    DrawText(box, text, style);
    return pressed;
}

bool GUI::IsPointerOverControl() {
    if (!ButtonsCurrent()) return false;
    // The flag reflects the pointer ImGui was given for this frame, scripted or not; the second
    // test uses the input's own position.
    return sFrame.overControl || HitsControl(Input::pointerPosition());
}

bool GUI::HitsControl(Vector2 screen) {
    if (!ButtonsCurrent()) return false;
    // The input measures drawable pixels; ImGui lays out in window points.
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    // At a framebuffer scale of 2, pixel (600, 400) becomes point (300, 200). A scale of 0 leaves
    // the coordinate as it is instead of dividing by it.
    const Vector2 p(scale.x > 0 ? screen.x / scale.x : screen.x,
                    scale.y > 0 ? screen.y / scale.y : screen.y);
    return std::any_of(sFrame.buttons.begin(), sFrame.buttons.end(),
                       [&](const Rect& r) { return r.Contains(p); });
}

}  // namespace engine
