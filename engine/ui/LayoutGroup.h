#pragma once
// Places the active children of an element in a column (VerticalLayoutGroup, top to bottom) or
// a row (HorizontalLayoutGroup, left to right) inside the padding, spacing apart. Children keep
// their own size unless the group controls it: controlling the cross axis stretches them over
// the inner width (height); controlling the main axis with force expand shares the inner length
// out equally. Left-over room places the children by childAlignment.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/GUI.h"  // TextAnchor

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

/// Reads `[left, right, top, bottom]`; false when absent, reported when of the wrong shape.
bool ReadField(const nlohmann::json& fields, const char* key, RectOffset& out,
               PrefabContext& context);

class LayoutGroup : public Component, public IUILayoutController {
public:
    const RectOffset& padding() const { return mPadding; }
    void SetPadding(const RectOffset& p) { InterfaceChanges::Assign(mPadding, p); }
    float spacing() const { return mSpacing; }
    void SetSpacing(float s) { InterfaceChanges::Assign(mSpacing, s); }
    TextAnchor childAlignment() const { return mAlignment; }
    void SetChildAlignment(TextAnchor a) { InterfaceChanges::Assign(mAlignment, a); }
    bool childControlWidth() const { return mControlWidth; }
    void SetChildControlWidth(bool v) { InterfaceChanges::Assign(mControlWidth, v); }
    bool childControlHeight() const { return mControlHeight; }
    void SetChildControlHeight(bool v) { InterfaceChanges::Assign(mControlHeight, v); }
    bool childForceExpandWidth() const { return mExpandWidth; }
    void SetChildForceExpandWidth(bool v) { InterfaceChanges::Assign(mExpandWidth, v); }
    bool childForceExpandHeight() const { return mExpandHeight; }
    void SetChildForceExpandHeight(bool v) { InterfaceChanges::Assign(mExpandHeight, v); }

    /// Places the children now from the element's current rectangle.
    void SetLayout();
    void UpdateLayout(const UIFrame& frame) override;
    static const engine::ComponentFields& Fields();

protected:
    explicit LayoutGroup(bool vertical) : mVertical(vertical) {}

private:
    void Arrange(const Rect& own);
    bool mVertical;
    RectOffset mPadding;
    float mSpacing = 0;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    bool mControlWidth = false, mControlHeight = false;
    bool mExpandWidth = false, mExpandHeight = false;
};

class VerticalLayoutGroup final : public LayoutGroup {
    GS_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public LayoutGroup {
    GS_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace engine
