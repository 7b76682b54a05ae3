#include "engine/ui/UIImage.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

#include <imgui.h>

#include <array>
#include <cmath>

namespace engine {

namespace {

ImU32 ToU32(const Vector4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

struct Vertex {
    Vector2 canvas;
    Vector2 uv;
};

// The rectangle's point at a parameter t in [0, 4) going clockwise around it from the middle of
// the top edge (t = 0), in unit square coordinates (y up).
Vector2 PerimeterPoint(float angle) {
    // angle in radians clockwise from up; project the direction onto the square's border
    float dx = std::sin(angle), dy = std::cos(angle);
    // Dividing by the larger component pushes that one to ±1, which puts the point on the border:
    // 45° gives (1, 1), 90° gives (1, 0.5). Sine and cosine are never both zero, so m isn't
    // either.
    float m = std::max(std::fabs(dx), std::fabs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

}  // namespace

bool UIImage::SetSprite(std::string_view resourcePath) {
    mSprite = Resources::LoadSpriteOrPlaceholder(resourcePath);
    return !mSprite->isPlaceholder();
}

void UIImage::SetFillAmount(float amount) {
    mFillAmount = math::Clamp01(amount);
}

void UIImage::Draw(const UIFrame& frame, const UIDrawContext& ctx) const {
    Vector4 color = DrawColor(ctx.alpha);
    if (color.a <= 0 || !ctx.drawList) return;
    Rect r = frame.rect;
    if (mPreserveAspect && mSprite && mSprite->width() > 0 && mSprite->height() > 0) {
        float aspect = static_cast<float>(mSprite->width()) / static_cast<float>(mSprite->height());
        // The sprite's shape is fitted inside the rectangle and centred. A 200x100 sprite (aspect
        // 2) in a 300x100 rectangle (ratio 3) becomes 200 wide and moves right by 50. The floor on
        // the height avoids dividing by zero.
        if (r.width / std::max(r.height, 1e-6f) > aspect) {
            float w = r.height * aspect;
            r = Rect(r.x + (r.width - w) / 2, r.y, w, r.height);
        } else {
            float h = r.width / aspect;
            r = Rect(r.x, r.y + (r.height - h) / 2, r.width, h);
        }
    }
    void* texture = UIRenderer::TextureFor(mSprite);
    // A camera's picture: its rows run from the bottom, as the GPU drew them.
    const bool picture = mTexture && mTexture->colorTexture() != 0;
    if (picture) texture = reinterpret_cast<void*>(static_cast<intptr_t>(mTexture->colorTexture()));
    ImDrawList* list = ctx.drawList;
    // Without a texture, vertices sample the white pixel of ImGui's font atlas, so the tint colour
    // comes out unchanged.
    ImVec2 whiteUv = ImGui::GetIO().Fonts->TexUvWhitePixel;
    auto toScreen = [&](Vector2 unit) {  // unit square (y up) of r → screen pixels
        Vector2 local{r.x + unit.x * r.width, r.y + unit.y * r.height};
        Vector2 s = ctx.ToScreen(frame.ToCanvas(local));
        return ImVec2(s.x, s.y);
    };
    auto uvOf = [&](Vector2 unit) {  // texture rows run from the top
        if (picture) return ImVec2(unit.x, unit.y);
        return texture ? ImVec2(unit.x, 1 - unit.y) : whiteUv;
    };

    std::vector<Vector2> polygon;  // unit-square points, a convex fan from the first
    float fill = mType == Type::Filled ? mFillAmount : 1.f;
    if (fill <= 0) return;
    // A full radial fill takes the rectangle path too, so the wedge code only sees amounts
    // strictly between 0 and 1.
    if (mType == Type::Simple || fill >= 1 || mFillMethod != FillMethod::Radial360) {
        Vector2 lo{0, 0}, hi{1, 1};
        if (mType == Type::Filled && fill < 1) {
            int axis = mFillMethod == FillMethod::Vertical ? 1 : 0;
            // Any origin other than 0 counts as the far edge. Horizontal from origin 1 at 0.25
            // gives lo.x = 0.75, the right quarter.
            if (mFillOrigin == 0)
                hi[axis] = fill;
            else
                lo[axis] = 1 - fill;
        }
        polygon = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    } else {
        // A wedge from the origin edge's direction, sweeping `fill` of a turn.
        const float start =
            std::array<float, 4>{3.14159265f, 1.5707963f, 0.f, 4.712389f}[mFillOrigin & 3];
        // Angles grow clockwise from up, so a negative sweep runs counterclockwise. Origin 2 at
        // 0.25 clockwise goes from the top's middle to the right side's middle.
        const float sweep = fill * 6.2831853f * (mFillClockwise ? 1.f : -1.f);
        // With the centre as the fan's shared point, the triangles stay correct even when the
        // wedge passes half a turn.
        polygon.push_back({0.5f, 0.5f});
        constexpr int kSteps = 48;
        int steps = std::max(2, static_cast<int>(std::ceil(kSteps * fill)));
        for (int i = 0; i <= steps; ++i)
            polygon.push_back(PerimeterPoint(start + sweep * static_cast<float>(i) / steps));
    }
    if (texture) list->PushTextureID(texture);
    int n = static_cast<int>(polygon.size());
    // The reservation must match the writes below exactly: a rectangle's 4 points need 6 indices.
    // It follows the texture push because that may open a new draw command, and the indices are
    // counted on the current one.
    list->PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve, which may restart vertex numbering, and before PrimWriteVtx, which
    // advances it.
    ImDrawIdx base = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
    ImU32 col = ToU32(color);
    for (const Vector2& p : polygon) list->PrimWriteVtx(toScreen(p), uvOf(p), col);
    for (int i = 1; i + 1 < n; ++i) {
        list->PrimWriteIdx(base);
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    if (texture) list->PopTextureID();
}

const ComponentFields& UIImage::Fields() {
    static const ComponentFields table{
        Graphic::Fields(),
        {{"sprite", &UIImage::ReadSprite},
         {"imageType", &UIImage::mType,
          fields::Choice<Type>{{"Simple", Type::Simple}, {"Filled", Type::Filled}}},
         {"fillMethod", &UIImage::mFillMethod,
          fields::Choice<FillMethod>{{"Horizontal", FillMethod::Horizontal},
                                     {"Vertical", FillMethod::Vertical},
                                     {"Radial360", FillMethod::Radial360}}},
         {"fillOrigin", &UIImage::mFillOrigin},
         {"fillClockwise", &UIImage::mFillClockwise},
         {"fillAmount", &UIImage::SetFillAmount},
         {"preserveAspect", &UIImage::mPreserveAspect}}};
    return table;
}

void UIImage::ReadSprite(const nlohmann::json& fields, PrefabContext& context) {
    std::string text;
    if (prefab::Read(fields, "sprite", text, context) && !text.empty()) {
        mSprite = Resources::LoadSprite(text);
        // Every instance of a pooled template would repeat it: the first one reports.
        if (!mSprite && Resources::NoteMissingSprite(text))
            context.ReportError("no sprite " + text);
        if (!mSprite) mSprite = Resources::LoadSpriteOrPlaceholder(text);
    }
}

}  // namespace engine
