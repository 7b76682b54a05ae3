/*
 * Forwards the pointer callbacks of one object into listener lists that other code can subscribe
 * to. The event system finds the trigger through the handler interfaces it implements, and each
 * override invokes the matching list with the same event data. EventFor picks a list by enum
 * value, for callers that choose the event at run time.
 */
#pragma once
// Pointer events as listener lists, for code that listens to an element without deriving a
// component (a joystick area, a tap-to-close background).
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

/// The pointer events a trigger forwards, to name one of its listener lists.
enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
};

// Implementing an interface makes the trigger a receiver even when its list is empty. On a child
// of a scroll view it is found first and takes the drag, so the parent's drag handler is not
// called. It has no scroll handler, so scroll events pass on to the parents.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
    GS_COMPONENT(EventTrigger)
public:
    Event<PointerEventData&> onPointerDown, onPointerUp, onPointerClick, onPointerEnter,
        onPointerExit, onBeginDrag, onDrag, onEndDrag;

    /// The listener list of one event type.
    Event<PointerEventData&>& EventFor(EventTriggerType type) {
        // Returns the list itself by reference, so a listener added through it is called by the
        // overrides below. A new enum value needs its own case here.
        switch (type) {
            case EventTriggerType::PointerEnter:
                return onPointerEnter;
            case EventTriggerType::PointerExit:
                return onPointerExit;
            case EventTriggerType::PointerDown:
                return onPointerDown;
            case EventTriggerType::PointerUp:
                return onPointerUp;
            case EventTriggerType::PointerClick:
                return onPointerClick;
            case EventTriggerType::BeginDrag:
                return onBeginDrag;
            case EventTriggerType::Drag:
                return onDrag;
            case EventTriggerType::EndDrag:
                return onEndDrag;
        }
        // Reached only by a value outside the enum; it keeps the returned reference valid.
        return onPointerClick;
    }

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { onPointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { onPointerExit.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace engine
