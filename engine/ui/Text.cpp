/*
 * Draws a string aligned inside a canvas rectangle through an ImGui draw list, and converts anchor
 * names from prefab data to enum values. Drawing measures the text upright in screen pixels, picks
 * a start corner from the alignment, then rotates the vertices it has just added. The name table's
 * order ties parsing to drawing, which splits the same index into row and column.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Prefab.h"
#include "engine/ui/ImGuiLayer.h"
#include "engine/ui/RectTransform.h"

#include <imgui.h>

#include <array>
#include <cfloat>

namespace engine {

namespace {
// Row by row, in the enum's order: an entry's index is cast straight to TextAnchor.
constexpr std::array<const char*, 9> kAnchorNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter",  "LowerRight"};
}

// Matches exactly, case included; on failure out keeps its value.
bool ParseTextAnchor(std::string_view name, TextAnchor& out) {
    for (size_t i = 0; i < kAnchorNames.size(); ++i)
        if (name == kAnchorNames[i]) {
            out = static_cast<TextAnchor>(i);
            return true;
        }
    return false;
}

void Text::Draw(const UIFrame& frame, const UIDrawContext& ctx) const {
    Vector4 color = DrawColor(ctx.alpha);
    if (mText.empty() || color.a <= 0 || !ctx.drawList) return;
    // Turned text is laid out upright around its pivot, then its glyphs are turned with it.
    UIFrame upright = frame;
    upright.turn = {1, 0};
    Rect canvasRect = upright.CanvasRect();
    Vector2 topLeft = ctx.ToScreen({canvasRect.x, canvasRect.yMax()});
    Rect box(topLeft.x, topLeft.y, canvasRect.width * ctx.pixelsPerUnit,
             canvasRect.height * ctx.pixelsPerUnit);
    // Only the vertical scale sizes the glyphs, and a mirrored element still gets a positive size:
    // 36 units at 0.5 pixels per unit and scale -1 give 18.
    float size = mFontSize * ctx.pixelsPerUnit * std::fabs(frame.scale.y);
    if (size < 1) return;
    ImGuiLayer::NoteText(mText);
    ImFont* font = ImGui::GetFont();
    const char* begin = mText.data();
    const char* end = begin + mText.size();
    // ImGui takes a wrap width of 0 as no wrapping, so a zero-width box is raised to 1 to keep
    // wrapping on.
    float wrap = mWordWrap ? std::max(box.width, 1.f) : 0.f;
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
    // MiddleRight is 5: column 5 % 3 = 2, row 5 / 3 = 1.
    int column = static_cast<int>(mAlignment) % 3;
    int row = static_cast<int>(mAlignment) / 3;
    float x = box.x, y = box.y;
    if (column == 1) x = box.x + (box.width - extent.x) / 2;
    if (column == 2) x = box.xMax() - extent.x;
    if (row == 1) y = box.y + (box.height - extent.y) / 2;
    if (row == 2) y = box.yMax() - extent.y;
    // The list is shared, so this marks where this text's vertices begin; earlier ones must not be
    // turned.
    const int firstVertex = ctx.drawList->VtxBuffer.Size;
    ctx.drawList->AddText(
        font, size, ImVec2(x, y),
        ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a)), begin, end,
        wrap);
    if (frame.IsTurned()) {
        // Screen y grows downwards, so a counter-clockwise canvas turn has the sine's sign flipped.
        const Vector2 pivot = ctx.ToScreen(frame.origin);
        // With a quarter turn (c = 0, s = 1), a vertex 10 pixels right of the pivot moves to 10
        // pixels above it.
        const float c = frame.turn.x, s = frame.turn.y;
        for (int i = firstVertex; i < ctx.drawList->VtxBuffer.Size; ++i) {
            ImVec2& p = ctx.drawList->VtxBuffer[i].pos;
            const float dx = p.x - pivot.x, dy = p.y - pivot.y;
            p = ImVec2(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
        }
    }
}

const ComponentFields& Text::Fields() {
    static const ComponentFields table{Graphic::Fields(),
                                       {{"text", &Text::mText},
                                        {"fontSize", &Text::mFontSize},
                                        {"wordWrap", &Text::mWordWrap},
                                        {"alignment", &Text::mAlignment}}};
    return table;
}

bool ReadField(const nlohmann::json& fields, const char* key, TextAnchor& out,
               PrefabContext& context) {
    std::string anchor;
    // An unread field and an unknown name both give false and leave out as it was; only the latter
    // is reported here.
    if (!prefab::Read(fields, key, anchor, context)) return false;
    if (ParseTextAnchor(anchor, out)) return true;
    context.ReportError(std::string("unknown ") + key + " " + anchor +
                        " (UpperLeft ... LowerRight)");
    return false;
}

}  // namespace engine
