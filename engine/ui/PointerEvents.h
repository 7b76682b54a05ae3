#pragma once
// What the event system tells interface components about the pointer. A component receives an
// event by deriving from the handler interface; the event goes to the first object, from the one
// under the pointer up through its parents, with an enabled component handling it.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position{0, 0};       // screen pixels, origin top-left
    Vector2 pressPosition{0, 0};  // where the pointer went down
    Vector2 delta{0, 0};          // movement since the previous frame, screen pixels
    float scrollDelta = 0;
    int clickCount = 0;  // 1 for a click, 2 for a double click, ...
    bool dragging = false;
    Ref<GameObject> pointerEnter;  // the object under the pointer
    Ref<GameObject> pointerPress;  // the object the press went to
    Ref<GameObject> pointerDrag;   // the object receiving the drag
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
