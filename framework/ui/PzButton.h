#pragma once
// A button that tells a single click from a double click, and a press held long enough from
// both: a held press fires onLongPress once and then onLongPressTick every mLongPresssInterval
// seconds until it is released (a "+" held down to buy again and again). A long press never ends
// in a click. Submitting it (Press) fires onClick and flashes the pressed colour.
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Button.h"

namespace Vornex::UI {

using ButtonClickedEvent = engine::Event<>;
using ButtonLongPressEvent = engine::Event<>;

class PzButton : public engine::Button {
    GS_COMPONENT(PzButton)
public:
    /// The toolkit button's own click event, so code holding the control as a Button hears it.
    ButtonClickedEvent& onClick() { return m_OnClick; }
    ButtonLongPressEvent& onLongPress() { return m_onLongPress; }
    ButtonLongPressEvent& onLongPressTick() { return m_onLongPressTick; }
    ButtonClickedEvent& OnDoubleClick() { return m_onDoubleClick; }

    /// Seconds a press must be held to become a long press, and between two ticks.
    float longPressTime() const { return my_longPressTime; }
    void SetLongPressTime(float seconds) { my_longPressTime = seconds; }
    float longPressInterval() const { return mLongPresssInterval; }
    void SetLongPressInterval(float seconds) { mLongPresssInterval = seconds; }
    /// The current press has become a long press (it ends without a click).
    bool isLongPressing() const { return my_longPressTrigger; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    /// The submit action of a focused control (a key or a pad button): Press.
    void OnSubmit();
    /// Fires onClick while interactable and flashes the pressed colour for the fade duration.
    void Press() override;

    void Update() override;
    static const engine::ComponentFields& Fields();

private:
    /// Whether the long-press clock and the clicks count now: active, enabled, interactable.
    bool CanRespond() const { return IsInteractable(); }
    void CheckLongPress();
    engine::Routine FlashPressed(float seconds);
    /// A template wires an event to other buttons by path: each gets its click.
    void WireFromTemplate(engine::Event<>& event, const nlohmann::json& fields, const char* key,
                          engine::PrefabContext& context);

    ButtonClickedEvent& m_OnClick = Button::onClick();
    ButtonLongPressEvent m_onLongPress;
    float mLongPresssInterval = 0.1f;
    ButtonLongPressEvent m_onLongPressTick;
    ButtonClickedEvent m_onDoubleClick;
    bool my_isStartPress = false;
    float my_curPointDownTime = 0;
    float my_longPressTime = 0.6f;
    bool my_longPressTrigger = false;
    float mLongProcessInvokeTime = 0;
    bool mPressWasLong = false;  // the current (or just released) press became a long press
    engine::RoutineHandle mFlash;
};

}  // namespace Vornex::UI
