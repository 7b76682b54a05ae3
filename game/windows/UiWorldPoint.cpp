/*
 * Converts an element's canvas centre to screen and then world space; a null element gives the
 * origin, and one without a RectTransform gives its own transform position, with no camera
 * conversion.
 */
#include "game/windows/UiWorldPoint.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/world/CameraMgr.h"

engine::Vector3 UiWorldPoint(const engine::Component* element) {
    auto* camera = Vornex::Mgrs::CameraMgr::Instance();
    if (!element) return engine::Vector3(0);
    auto* rect = element->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return element->gameObject()->transform()->position();
    const engine::Vector2 screen = engine::Canvas::CanvasToScreen(rect->CanvasRect().center());
    return camera->ScreenToWorldPoint(screen.x, screen.y);
}
