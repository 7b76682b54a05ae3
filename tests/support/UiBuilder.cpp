/*
 * Builds canvas, rectangle and panel objects for tests and drives them with pointer input given in
 * canvas coordinates. Each pointer helper converts its point to screen pixels, feeds one event and
 * runs one frame.
 */
#include "support/UiBuilder.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIImage.h"

namespace testsupport {

using namespace engine;

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return go;
}

GameObject* MakeRect(const std::string& name, GameObject* parent, const RectLayout& layout) {
    // A null parent is passed on as a null transform instead of being dereferenced.
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(layout.anchorMin, layout.anchorMax);
    rt->SetPivot(layout.pivot);
    rt->SetSizeDelta(layout.size);
    rt->SetAnchoredPosition(layout.position);
    return go;
}

GameObject* MakePanel(const std::string& name, GameObject* parent, const RectLayout& layout) {
    GameObject* go = MakeRect(name, parent, layout);
    go->AddComponent<UIImage>();
    return go;
}

void UiFixture::SetUp() {
    SceneFixture::SetUp();
    // The engine:: prefix is needed, because plain Screen here names the fixture's own conversion
    // function.
    engine::Screen::SetSize(540, 960);  // half the reference: canvas units are 0.5 px
}

Vector2 UiFixture::Screen(Vector2 canvas) {
    return Canvas::CanvasToScreen(canvas);
}

void UiFixture::MoveTo(Vector2 canvas) {
    // Feeding comes before the frame; swapped, the event would still be unhandled on return.
    Input::FeedPointer(PointerPhase::Move, Screen(canvas));
    RunFrames(1);
}

void UiFixture::PressAt(Vector2 canvas) {
    Input::FeedPointer(PointerPhase::Down, Screen(canvas));
    RunFrames(1);
}

void UiFixture::ReleaseAt(Vector2 canvas) {
    Input::FeedPointer(PointerPhase::Up, Screen(canvas));
    RunFrames(1);
}

void UiFixture::ClickAt(Vector2 canvas) {
    // The press gets a whole frame before the release is fed.
    PressAt(canvas);
    ReleaseAt(canvas);
}

}  // namespace testsupport
