#pragma once
// A clickable control: raises onClick for a click (down and up on it) while interactable,
// itself and every group above it. It tints its target graphic (its own image unless another is
// named) with the colour of its state: normal, highlighted (pointer over it), pressed, disabled.
// While a finger holds it, it sinks to `pressScale` of its size and springs back when let go.
#include "engine/core/EngineState.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
    GS_COMPONENT(Button)
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Vector4 normal{1, 1, 1, 1};
        Vector4 highlighted{0.96f, 0.96f, 0.96f, 1};
        Vector4 pressed{0.78f, 0.78f, 0.78f, 1};
        Vector4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    Event<>& onClick() { return mOnClick; }
    /// Raised for every button's click, before its own listeners: the one place for what all
    /// buttons share (the tap sound).
    static Event<Button&>& AnyClicked();
    static std::unique_ptr<ModuleState> NewContextState();
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool v);
    /// Interactable, enabled, active and not under a non-interactable group.
    bool IsInteractable() const;
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { mTarget = g; }
    const ColorBlock& colors() const { return mColors; }
    void SetColors(const ColorBlock& c) { mColors = c; }
    /// Seconds the tint takes to reach a new state's colour (unscaled time).
    float fadeDuration() const { return mFadeDuration; }
    void SetFadeDuration(float s) { mFadeDuration = s; }
    State state() const;
    bool isPressed() const { return mPressed; }
    /// Size while held, as a share of the rest size; 1 keeps the button still.
    float pressScale() const { return mPressScale; }
    void SetPressScale(float s) { mPressScale = s; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static const engine::ComponentFields& Fields();

protected:
    /// A click while interactable; raises onClick.
    virtual void Press();
    void ApplyTint(bool instant);
    /// Shows the pressed colour while held, whatever the pointer does (a submitted button's
    /// flash), fading as any state change does.
    void HoldPressedLook(bool held);

private:
    void UpdatePressScale();
    void EndPressScale();

    Event<> mOnClick;
    bool mInteractable = true;
    bool mPressed = false;
    bool mHovered = false;
    bool mHeldPressed = false;
    Ref<Graphic> mTarget;
    ColorBlock mColors;
    float mFadeDuration = 0.1f;
    Vector4 mTintFrom{1, 1, 1, 1};
    Vector4 mTintTo{1, 1, 1, 1};
    float mFadeElapsed = 0;
    float mPressScale = 0.95f;
    // The squeeze of a press: its rest scale is taken when it starts and given back at its end,
    // so the transform is left alone whenever no finger is on the button.
    bool mSqueezing = false;
    Vector3 mRestScale{1};
    float mSqueeze = 0;  // 0 at rest, 1 fully sunk
    float mSpringT = 0;  // progress of the spring back, 0..1
    float mSpringFrom = 0;
};

}  // namespace engine
