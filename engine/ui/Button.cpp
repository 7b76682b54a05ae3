/*
 * Turns pointer events into a button's look and its clicks. The events set flags, state() derives
 * one state from those flags and from interactability, and ApplyTint starts a fade towards that
 * state's colour. Update then advances the fade and the press squeeze on unscaled time, so neither
 * depends on the time scale. Enabling and disabling both put the button back to a settled look.
 */
#include "engine/ui/Button.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace engine {
namespace {

struct ButtonState {
    Event<Button&> anyClicked;
};

StateSlot<ButtonState> gButtons;

}  // namespace

Event<Button&>& Button::AnyClicked() {
    return gButtons->anyClicked;
}

std::unique_ptr<ModuleState> Button::NewContextState() {
    return gButtons.InstallFresh();
}

void Button::SetInteractable(bool v) {
    mInteractable = v;
    ApplyTint(false);
}

bool Button::IsInteractable() const {
    return mInteractable && isActiveAndEnabled() && CanvasGroup::InteractableOf(gameObject());
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = mTarget.Get()) return g;
    return GetComponent<Graphic>();
}

// The order of the tests is the priority: a button made non-interactable under a finger shows the
// disabled colour although mPressed is still set.
Button::State Button::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (mPressed || mHeldPressed) return State::Pressed;
    if (mHovered) return State::Highlighted;
    return State::Normal;
}

void Button::ApplyTint(bool instant) {
    Vector4 target = mColors.normal;
    switch (state()) {
        case State::Highlighted:
            target = mColors.highlighted;
            break;
        case State::Pressed:
            target = mColors.pressed;
            break;
        case State::Disabled:
            target = mColors.disabled;
            break;
        default:
            break;
    }
    Graphic* g = targetGraphic();
    if (!g) return;
    if (instant || mFadeDuration <= 0) {
        mTintFrom = mTintTo = target;
        mFadeElapsed = mFadeDuration;
        g->SetTint(target);
        return;
    }
    // Update calls this each frame, so an unchanged target must leave here; otherwise mFadeElapsed
    // would keep going back to 0 and the fade would never finish.
    if (target == mTintTo) return;
    mTintFrom = g->tint();
    mTintTo = target;
    mFadeElapsed = 0;
}

void Button::HoldPressedLook(bool held) {
    mHeldPressed = held;
    ApplyTint(false);
}

namespace {
constexpr float kSinkSeconds = 0.06f;
constexpr float kSpringSeconds = 0.18f;
}  // namespace

// With a press scale of 0.95, holding for 0.03 s gives a squeeze of 0.03 / 0.06 = 0.5 and a size
// of 1 - 0.05 * 0.5 = 0.975 of rest. Letting go springs back from the depth reached, so a short
// tap does not jump to full depth first.
void Button::UpdatePressScale() {
    if (!mSqueezing) return;
    const float dt = Time::unscaledDeltaTime();
    if (mPressed) {
        mSqueeze = std::min(1.f, mSqueeze + dt / kSinkSeconds);
        mSpringT = 0;
        mSpringFrom = mSqueeze;
    } else {
        mSpringT = std::min(1.f, mSpringT + dt / kSpringSeconds);
        if (mSpringT >= 1) {
            EndPressScale();
            return;
        }
        // OutBack passes 1 before it settles: the button swells a little past its size.
        mSqueeze = mSpringFrom * (1 - Evaluate(Ease::OutBack, mSpringT));
    }
    transform()->SetLocalScale(mRestScale * (1 - (1 - mPressScale) * mSqueeze));
}

void Button::EndPressScale() {
    if (!mSqueezing) return;
    transform()->SetLocalScale(mRestScale);
    mSqueezing = false;
    mSqueeze = mSpringT = mSpringFrom = 0;
}

void Button::Update() {
    // Must come before the early return below: the squeeze goes on even with no graphic or no fade
    // running.
    UpdatePressScale();
    // A group above may have turned interaction off since the last event.
    ApplyTint(false);
    Graphic* g = targetGraphic();
    if (!g || mFadeElapsed >= mFadeDuration) return;
    mFadeElapsed += Time::unscaledDeltaTime();
    float t = mFadeDuration > 0 ? math::Clamp01(mFadeElapsed / mFadeDuration) : 1.f;
    g->SetTint(mTintFrom + (mTintTo - mTintFrom) * t);
}

void Button::OnEnable() {
    ApplyTint(true);
}

// Clears the flags so the next enable does not start out pressed or hovered. mTintTo keeps its old
// value until the instant ApplyTint in OnEnable sets it again.
void Button::OnDisable() {
    mPressed = mHovered = mHeldPressed = false;
    EndPressScale();
    if (Graphic* g = targetGraphic()) g->SetTint(mColors.normal);
}

void Button::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    mPressed = true;
    // A new press during the spring back keeps the stored rest scale; reading it again would take
    // the half-sunk size as rest, and quick taps would shrink the button for good.
    if (!mSqueezing && mPressScale != 1.f) {
        mRestScale = transform()->localScale();
        mSqueezing = true;
    }
    ApplyTint(false);
}

void Button::OnPointerUp(PointerEventData&) {
    mPressed = false;
    ApplyTint(false);
}

void Button::OnPointerEnter(PointerEventData&) {
    mHovered = true;
    ApplyTint(false);
}

void Button::OnPointerExit(PointerEventData&) {
    mHovered = false;
    ApplyTint(false);
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Press();
}

void Button::Press() {
    AnyClicked().Invoke(*this);
    mOnClick.Invoke();
}

const engine::ComponentFields& Button::Fields() {
    static const engine::ComponentFields table{
        {"interactable", &Button::mInteractable},
        {"normalColor", fields::Nested(&Button::mColors, &Button::ColorBlock::normal)},
        {"highlightedColor", fields::Nested(&Button::mColors, &Button::ColorBlock::highlighted)},
        {"pressedColor", fields::Nested(&Button::mColors, &Button::ColorBlock::pressed)},
        {"disabledColor", fields::Nested(&Button::mColors, &Button::ColorBlock::disabled)},
        {"fadeDuration", &Button::mFadeDuration},
        {"pressScale", &Button::mPressScale},
        {"targetGraphic", &Button::mTarget}};
    return table;
}

}  // namespace engine
