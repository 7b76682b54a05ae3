#pragma once
// Something an interface element draws (an image, a text). A graphic with raycastTarget set is
// what the pointer hits; its colour is multiplied by the tint a control puts on it (a button's
// pressed colour) and by the opacity of the groups above it.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/InterfaceChanges.h"

struct ImDrawList;

namespace engine {

struct UIFrame;

/// What a graphic draws with: the display transform of its canvas and the inherited opacity.
struct UIDrawContext {
    ImDrawList* drawList = nullptr;
    float screenHeight = 0;
    float pixelsPerUnit = 1;  // screen pixels per canvas unit
    float alpha = 1;
    /// Canvas point to screen pixels.
    Vector2 ToScreen(Vector2 canvas) const {
        return {canvas.x * pixelsPerUnit, screenHeight - canvas.y * pixelsPerUnit};
    }
};

class Graphic : public Component {
public:
    const Vector4& color() const { return mColor; }
    void SetColor(const Vector4& c) { mColor = c; }
    bool raycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool v) { InterfaceChanges::Assign(mRaycastTarget, v); }
    /// A control's colour multiplier (white when none).
    const Vector4& tint() const { return mTint; }
    void SetTint(const Vector4& t) { mTint = t; }
    /// Colour with tint and an extra opacity applied.
    Vector4 DrawColor(float alpha) const {
        Vector4 c = mColor * mTint;
        c.a *= alpha;
        return c;
    }

    /// Draws into the context's list (windowed runs only).
    virtual void Draw(const UIFrame& frame, const UIDrawContext& context) const = 0;

protected:
    static const ComponentFields& Fields();

private:
    Vector4 mColor{1, 1, 1, 1};
    Vector4 mTint{1, 1, 1, 1};
    bool mRaycastTarget = true;
};

}  // namespace engine
