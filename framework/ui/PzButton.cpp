/*
 * Turns pointer events into clicks, double clicks and long presses. Pointer down starts a clock
 * that Update checks while the button is interactable, and release or exit stops it. The click
 * handler then drops the click if the press went long. Press skips this pointer state: it fires
 * onClick directly and runs a flash coroutine. Templates can also wire the events to other
 * buttons.
 */
#include "framework/ui/PzButton.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Vornex::UI {

void PzButton::OnPointerDown(engine::PointerEventData& e) {
    Button::OnPointerDown(e);
    my_curPointDownTime = engine::Time::time();
    // Zero means no tick has fired in this press, so the first one comes without waiting for the
    // interval.
    mLongProcessInvokeTime = 0;
    my_isStartPress = true;
    my_longPressTrigger = false;
    mPressWasLong = false;
}

void PzButton::OnPointerUp(engine::PointerEventData& e) {
    Button::OnPointerUp(e);
    // mPressWasLong stays set here because OnPointerClick still has to read it; only the next
    // pointer down clears it.
    my_isStartPress = false;
    my_longPressTrigger = false;
}

void PzButton::OnPointerExit(engine::PointerEventData& e) {
    Button::OnPointerExit(e);
    my_isStartPress = false;
    my_longPressTrigger = false;
}

void PzButton::OnPointerClick(engine::PointerEventData& e) {
    if (!CanRespond() || mPressWasLong) return;
    // Counts above 2 fire nothing.
    if (e.clickCount == 1)
        m_OnClick.Invoke();
    else if (e.clickCount == 2)
        m_onDoubleClick.Invoke();
}

void PzButton::OnSubmit() {
    Press();
}

void PzButton::Press() {
    if (!CanRespond()) return;
    engine::LogInfo("OnPress");
    m_OnClick.Invoke();
    // A listener may have closed the window or disabled the button.
    if (!CanRespond()) return;
    // An earlier flash left running would release the pressed look in the middle of the new one.
    if (mFlash.IsValid() && !mFlash.IsDone()) StopCoroutine(mFlash);
    HoldPressedLook(true);
    mFlash = StartCoroutine(FlashPressed(fadeDuration()));
}

engine::Routine PzButton::FlashPressed(float seconds) {
    // Counted frame by frame on real time, so a paused game still releases the flash.
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
    HoldPressedLook(false);
}

void PzButton::Update() {
    Button::Update();
    // While the button cannot respond the check is skipped but the down time is kept, so time
    // spent disabled still counts towards the hold.
    if (CanRespond()) CheckLongPress();
}

void PzButton::CheckLongPress() {
    const float now = engine::Time::time();
    if (my_isStartPress && !my_longPressTrigger && now > my_curPointDownTime + my_longPressTime) {
        my_longPressTrigger = true;
        // The click of this press comes after the release has cleared the trigger, and the
        // pointer may leave and come back first: the press itself remembers it went long.
        mPressWasLong = true;
        my_isStartPress = false;
        m_onLongPress.Invoke();
    }
    // The first tick fires in the same frame as onLongPress. The next is timed from the frame that
    // ticked, so a slow frame gives one tick, not several. With 0.6 and 0.1, a press at 10.0
    // noticed at 10.62 ticks then, and again from 10.72 on.
    if (my_longPressTrigger &&
        (mLongProcessInvokeTime == 0 || now >= mLongProcessInvokeTime + mLongPresssInterval)) {
        mLongProcessInvokeTime = now;
        m_onLongPressTick.Invoke();
    }
}

void PzButton::WireFromTemplate(engine::Event<>& event, const nlohmann::json& fields,
                                const char* key, engine::PrefabContext& context) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    if (!it->is_array()) {
        context.ReportError(std::string("field ") + key + " must be a list of button paths");
        return;
    }
    for (const nlohmann::json& entry : *it) {
        if (!entry.is_string()) {
            context.ReportError(std::string("field ") + key + " holds a non-text entry");
            continue;
        }
        std::string path = entry.get<std::string>();
        // The lookup is deferred, and the key is copied into a string so the callback does not
        // depend on the caller's pointer. The event and context are held by reference, so both
        // must still exist when it runs.
        context.Defer([this, &event, &context, path, key = std::string(key)] {
            engine::GameObject* go = context.FindByPath(path);
            engine::Button* target = go ? go->GetComponent<engine::Button>() : nullptr;
            if (!target) {
                context.ReportError("field " + key + " names no button at " + path);
                return;
            }
            // An onClick wired to its own button would invoke itself without end.
            if (target == this) {
                context.ReportError("field " + key + " wires the button to itself");
                return;
            }
            engine::Ref<engine::Button> ref(target);
            // The Ref is checked on every firing, so a missing or non-interactable target is
            // skipped. Only its onClick fires, without the flash Press would add.
            event.AddPermanent([ref] {
                if (engine::Button* b = ref.Get(); b && b->IsInteractable()) b->onClick().Invoke();
            });
        });
    }
}

const engine::ComponentFields& PzButton::Fields() {
    using engine::ComponentFields;
    // onClick is bound through its accessor because m_OnClick is a reference, and C++ has no
    // pointers to reference members.
    static const ComponentFields table{
        Button::Fields(),
        {{"longPressTime", &PzButton::my_longPressTime},
         {"longPressInterval", &PzButton::mLongPresssInterval},
         {"onClick", &PzButton::onClick, &PzButton::WireFromTemplate},
         {"onDoubleClick", &PzButton::m_onDoubleClick, &PzButton::WireFromTemplate},
         {"onLongPress", &PzButton::m_onLongPress, &PzButton::WireFromTemplate},
         {"onLongPressTick", &PzButton::m_onLongPressTick, &PzButton::WireFromTemplate}}};
    return table;
}

}  // namespace Vornex::UI
