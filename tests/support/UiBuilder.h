#pragma once
// Builds interface trees in code for the toolkit's tests: a screen canvas and rectangles under
// it, with the engine reset around each test and pointer input fed through the real frame loop.
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneFixture.h"

#include <string>

namespace testsupport {

struct RectLayout {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 size{100, 100};
    engine::Vector2 position{0, 0};
};

/// A root screen canvas with a RectTransform (pivot at its centre).
engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
/// An object with a RectTransform under parent.
engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                             const RectLayout& layout = {});
/// MakeRect plus an Image (a raycast target).
engine::GameObject* MakePanel(const std::string& name, engine::GameObject* parent,
                              const RectLayout& layout = {});

class UiFixture : public SceneFixture {
protected:
    void SetUp() override;
    /// Screen pixels of a canvas point on the current screen.
    static engine::Vector2 Screen(engine::Vector2 canvas);
    /// One frame with the pointer moved to, pressed at or released at a canvas point.
    void MoveTo(engine::Vector2 canvas);
    void PressAt(engine::Vector2 canvas);
    void ReleaseAt(engine::Vector2 canvas);
    /// Press and release in two frames at one point.
    void ClickAt(engine::Vector2 canvas);
};

}  // namespace testsupport
