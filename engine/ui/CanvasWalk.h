#pragma once
// The interface in drawing order: every active object under an enabled canvas with its frame,
// inherited opacity, clip rectangle and raycast flag. The draw pass walks it forwards, the
// pointer walks it backwards (the last drawn is on top).
#include "engine/core/Rect.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class GameObject;

/// A component that places its children (layout groups, scroll views, recycling lists). The
/// walk calls it with its object's frame before it visits the children, so parents lay out
/// first and children see their final rectangles.
struct IUILayoutController {
    virtual ~IUILayoutController() = default;
    virtual void UpdateLayout(const UIFrame& frame) = 0;
};

struct UIElement {
    GameObject* gameObject = nullptr;
    UIFrame frame;
    float alpha = 1;
    std::optional<Rect> clip;  // canvas space; the intersection of the masks above
    bool blocksRaycasts = true;
    int sortingOrder = 0;
};

/// With runLayout, layout controllers run on the way down (the frame's update); without it the
/// walk only reads (queries such as "is the pointer over the interface").
///
/// The result of a walk with layout is kept and handed out again, layout not run, while nothing
/// that could change it has changed (InterfaceChanges) and the screen kept its size: once a
/// layout pass moved nothing, running it again would not either. Canvases in the world follow
/// the camera and the objects they ride on, so their part is kept only while the camera and
/// their transforms (with their parents) stand as well; while both parts hold, the very same
/// result comes back.
std::shared_ptr<const std::vector<UIElement>> WalkCanvases(bool runLayout);

/// The screen's part alone, kept the same way: what covers the screen, without the labels in
/// the world (which a whole walk lists first, below the screen's elements).
std::shared_ptr<const std::vector<UIElement>> WalkScreenCanvases(bool runLayout);
/// The labels' part alone, as a whole walk lists them.
std::shared_ptr<const std::vector<UIElement>> WalkWorldCanvases(bool runLayout);

}  // namespace engine
