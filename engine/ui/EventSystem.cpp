/*
 * Finds the object under the pointer once per frame and sends hover, press, drag, release and
 * scroll calls to the nearest handler at or above it. Process works in a fixed order: overlay
 * check, screen layout, target search, hover, press, drag, release, scroll. The shared state
 * carries the press, the drag and the click history from one call to the next, since a press and
 * its release usually fall in different frames. The point queries use the same hit test but leave
 * that state alone and run no layout.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

struct State {
    float dragThreshold = 10;
    PointerEventData data;
    Ref<GameObject> hovered;
    // Set by a press; cleared on release, or earlier when a drag on another object takes the
    // pointer.
    bool eligibleForClick = false;
    Ref<GameObject> lastClicked;
    float lastClickTime = -1;
    int clickCount = 0;
    // The press went down on a button of the immediate-mode overlay, drawn above everything:
    // until it is released the interface under it hears nothing of it.
    bool overlayPress = false;
    // What the last raycast looked at: while neither the pointer nor the interface changed,
    // the pointer stays over what it was over.
    std::optional<Vector2> raycastAt;
    // Holding the list also keeps its address from being reused, so an equal pointer in Process
    // really means the same walk result.
    std::shared_ptr<const std::vector<UIElement>> raycastOn;  // the screen's part
    bool overScreen = false;  // the last hit was on the screen's part, not a label's
};
StateSlot<State> sState;

// An element counts when it lets raycasts be blocked, has a live graphic that wants them, and the
// point lies inside both its clip and its frame. The clip is tested in canvas space even for a
// turned element.
bool IsTarget(const UIElement& e, Vector2 canvasPoint) {
    if (!e.blocksRaycasts) return false;
    bool hasTarget = false;
    for (auto& c : e.gameObject->components())
        if (auto* g = ComponentCast<Graphic>(c.get());
            g && c->enabled() && g->raycastTarget() && !c->IsDestroyPending()) {
            hasTarget = true;
            break;
        }
    if (!hasTarget) return false;
    if (e.clip && !e.clip->Contains(canvasPoint)) return false;
    // A turned rectangle is axis-aligned only in its own space, so the point is converted before
    // the test.
    if (e.frame.IsTurned()) return e.frame.rect.Contains(e.frame.ToLocal(canvasPoint));
    return e.frame.CanvasRect().Contains(canvasPoint);
}

// Elements are in drawing order, so going backwards puts the top-most hit first; firstOnly stops
// there.
std::vector<GameObject*> Raycast(const std::vector<UIElement>& elements, Vector2 screen,
                                 bool firstOnly) {
    std::vector<GameObject*> hits;
    Vector2 p = Canvas::ScreenToCanvas(screen);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (IsTarget(*it, p)) {
            hits.push_back(it->gameObject);
            if (firstOnly) break;
        }
    return hits;
}

// Calls the nearest handler at or above from and returns the object that holds it, which may be a
// parent, or null when there is none. The receiver is read before the call because the handler may
// change or destroy things.
template <class Handler, class Call>
GameObject* Send(GameObject* from, Call&& call) {
    Handler* h = EventSystem::FindHandler<Handler>(from);
    if (!h) return nullptr;
    auto* component = dynamic_cast<Component*>(h);
    GameObject* receiver = component ? component->gameObject() : nullptr;
    call(*h);
    return receiver;
}

// From the object itself up to its root; empty for null.
std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> chain;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        chain.push_back(t->gameObject());
    return chain;
}

// Exit for the objects the pointer left, enter for the ones it entered; objects above both
// (the shared parents) hear nothing.
void UpdateHover(GameObject* hit, PointerEventData& data) {
    GameObject* old = sState->hovered.Get();
    if (old == hit) return;
    std::vector<GameObject*> oldChain = Chain(old), newChain = Chain(hit);
    auto shared = [](const std::vector<GameObject*>& chain, GameObject* go) {
        return std::find(chain.begin(), chain.end(), go) != chain.end();
    };
    for (GameObject* go : oldChain) {
        // Chains run from child to root, so once one object is shared all above it are too. Moving
        // from button A to button B in one panel sends exit to A and enter to B, and nothing to
        // the panel.
        if (shared(newChain, go)) break;
        for (auto& c : go->components())
            if (auto* h = ComponentCast<IPointerExitHandler>(c.get()); h && c->enabled())
                h->OnPointerExit(data);
    }
    // Changed between the two passes: exit handlers still see the old object in hovered(), enter
    // handlers the new one.
    sState->hovered = hit;
    data.pointerEnter = hit;
    for (GameObject* go : newChain) {
        if (shared(oldChain, go)) break;
        for (auto& c : go->components())
            if (auto* h = ComponentCast<IPointerEnterHandler>(c.get()); h && c->enabled())
                h->OnPointerEnter(data);
    }
}

}  // namespace

float EventSystem::dragThreshold() {
    return sState->dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    sState->dragThreshold = pixels;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screen) {
    return Raycast(*WalkCanvases(false), screen, false);
}

bool EventSystem::IsPointerOverUI(Vector2 screen) {
    if (Canvas::All().empty()) return false;
    return !Raycast(*WalkCanvases(false), screen, true).empty();
}

GameObject* EventSystem::hovered() {
    return sState->hovered.Get();
}

std::unique_ptr<ModuleState> EventSystem::NewContextState() {
    return sState.InstallFresh();
}

void EventSystem::Process() {
    // The frame of the release returns as well, so the interface never gets an up without its
    // down. A pointer that is no longer held also ends the overlay press, in case the up was not
    // seen.
    if (Input::GetPointerDown()) sState->overlayPress = GUI::HitsControl(Input::pointerPosition());
    if (sState->overlayPress) {
        if (Input::GetPointerUp() || !Input::GetPointer()) sState->overlayPress = false;
        return;
    }
    // With no canvases left, the work still goes on while a press, drag or hover is open, so that
    // it can be finished.
    if (Canvas::All().empty() && !sState->data.pointerPress && !sState->data.pointerDrag &&
        !sState->hovered)
        return;
    // The screen's interface lies above every label in the world: only where the pointer is
    // over none of its targets do the labels need walking.
    auto screen = WalkScreenCanvases(true);
    PointerEventData& d = sState->data;
    d.position = Input::pointerPosition();
    d.delta = Input::pointerDelta();
    d.scrollDelta = Input::scrollDelta();
    // A still pointer over the same screen finds what it found there last time: over a screen
    // element nothing needs asking again, over none only the labels moving under it.
    const bool screenStill = sState->raycastAt && *sState->raycastAt == d.position &&
                             screen == sState->raycastOn && d.delta == Vector2(0, 0) &&
                             d.scrollDelta == 0 && !Input::GetPointer() &&
                             !Input::GetPointerDown() && !Input::GetPointerUp();
    // Stays the answer when a still pointer was last over a screen element; otherwise it is
    // replaced below.
    GameObject* hit = sState->hovered.Get();
    if (!screenStill || !sState->overScreen) {
        std::vector<GameObject*> hits;
        if (!screenStill) {
            hits = Raycast(*screen, d.position, true);
            sState->overScreen = !hits.empty();
        }
        // Reached with no hits either because the screen was just searched in vain or because a
        // still pointer was known to be over none of it.
        if (hits.empty()) hits = Raycast(*WalkWorldCanvasesForPointer(), d.position, true);
        hit = hits.empty() ? nullptr : hits.front();
        sState->raycastAt = d.position;
        sState->raycastOn = screen;
    }
    // Hover is settled first, so an object gets its enter before its down.
    UpdateHover(hit, d);

    if (Input::GetPointerDown()) {
        d.pressPosition = d.position;
        d.dragging = false;
        d.clickCount = 0;
        sState->eligibleForClick = true;
        GameObject* pressed =
            Send<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
        // Without a down handler the click handler's object counts as pressed, so that the release
        // can match it and click.
        if (!pressed)
            if (auto* click = FindHandler<IPointerClickHandler>(hit))
                pressed = dynamic_cast<Component*>(click)->gameObject();
        d.pointerPress = pressed;
        // Looked up apart from the press: the drag may belong to a parent, such as a scroll view
        // around a button.
        IDragHandler* drag = FindHandler<IDragHandler>(hit);
        d.pointerDrag = drag ? dynamic_cast<Component*>(drag)->gameObject() : nullptr;
    }

    // The release frame is included, so movement arriving with the up can still start or continue
    // a drag. Distance is measured from the press, not per frame: with a threshold of 10, going
    // from (100, 100) to (106, 108) is exactly 10 and begins one.
    if (Input::GetPointer() || Input::GetPointerUp()) {
        GameObject* drag = d.pointerDrag.Get();
        if (drag && !d.dragging &&
            glm::length(d.position - d.pressPosition) >= sState->dragThreshold) {
            d.dragging = true;
            Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            // The drag takes the pointer: a different pressed object is released unclicked.
            if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
                Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
                sState->eligibleForClick = false;
                d.pointerPress = nullptr;
            }
        }
        // Also runs in the frame the drag began, so begin is followed at once by the first drag
        // call if the pointer moved.
        if (drag && d.dragging && d.delta != Vector2(0, 0))
            Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
    }

    if (Input::GetPointerUp()) {
        GameObject* press = d.pointerPress.Get();
        if (press) Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // The click handler is searched from what is under the pointer now, so a release elsewhere
        // gives the pressed object its up but no click.
        IPointerClickHandler* click = FindHandler<IPointerClickHandler>(hit);
        GameObject* clickObject = click ? dynamic_cast<Component*>(click)->gameObject() : nullptr;
        if (press && press == clickObject && sState->eligibleForClick) {
            float now = Time::unscaledTime();
            // Measured from the previous click, not the first: clicks on one object at 1.0, 1.2
            // and 1.4 seconds count 1, 2, 3, while one at 1.8 starts again at 1.
            if (sState->lastClicked.Get() == press && now - sState->lastClickTime < DoubleClickTime)
                ++sState->clickCount;
            else
                sState->clickCount = 1;
            sState->lastClicked = press;
            sState->lastClickTime = now;
            d.clickCount = sState->clickCount;
            click->OnPointerClick(d);
        }
        // Sent after the up and any click, and before the fields are cleared, so the handler still
        // sees dragging and pointerDrag set.
        if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
            Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        d.pointerPress = nullptr;
        d.pointerDrag = nullptr;
        d.dragging = false;
        sState->eligibleForClick = false;
    }

    // Scrolling needs no press: it goes to the nearest scroll handler at or above the object under
    // the pointer.
    if (d.scrollDelta != 0 && hit)
        Send<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace engine
