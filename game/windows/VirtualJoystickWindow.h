#pragma once
// The floating joystick that steers the avatar: a press anywhere on its full-screen area puts the
// ring under the finger, dragging moves the knob within the ring, and the window publishes
// whether the knob is past the dead zone (mIsMove) and the movement vector (mMoveSpeed), which
// the factory view reads every frame. It stays open all game on the Normal layer, below the main
// display's buttons, and ignores the pointer while any further window is open. On the desktop
// WASD and the arrow keys publish the same movement, as a full tilt of the knob; a press on the
// joystick takes over from the keys until it is released.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/ComponentFields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseWindowWrapper.h"

class VirtualJoystickWindow final : public Vornex::UI::BaseWindowWrapper<VirtualJoystickWindow>,
                                    public engine::IPointerDownHandler,
                                    public engine::IDragHandler,
                                    public engine::IPointerUpHandler {
    GS_COMPONENT(VirtualJoystickWindow)
public:
    bool _normalDis = true;
    int _limitRangeOffset = 0;
    float _stopSetDirDistance = 10;
    float _joyScale = 1;
    float _joyMoveRadius = 128;
    float _joystickRadius = 64;
    bool _isFollowHandle = false;
    float _lastDagTime = 0;
    float _resetCenterAfterSecs = -1;
    float _hideAlpha = 0;
    float _showAlpha = 0.2f;
    engine::Ref<engine::RectTransform> _bgRectTrans;
    engine::Ref<engine::RectTransform> _handleRectTrans;
    engine::Vector2 _minPos{0, 0};
    engine::Vector2 _maxPos{0, 0};

    /// (pressed, moving, direction) after every press, drag and release.
    engine::Event<bool, bool, engine::Vector2> OnMoving;
    engine::Vector2 MoveDir{0, 0};
    bool mIsMove = false;
    engine::Vector2 mMoveSpeed{0, 0};
    bool mUsed = true;

    float JoyMoveRadius() const { return _joyMoveRadius * _joyScale; }
    float JoystickRadius() const { return _joystickRadius * _joyScale; }
    /// The window's width in its own units (those of the radii); 0 before it is laid out.
    float WindowWidth() const { return WindowSize().x; }
    void IsFollowHandle(bool v) { _isFollowHandle = v; }
    void ResetCenterAfterSecs(float seconds) { _resetCenterAfterSecs = seconds; }

    void SetJoyScale(float s);
    void SetJoyVisible(bool v);
    /// The pointer in the window's units, origin at its lower-left corner.
    engine::Vector2 Screen2UI(const engine::PointerEventData& e) const;
    engine::Vector2 LimitBgPos(engine::Vector2 p) const;
    engine::Vector2 LimitHandlePos(engine::Vector2 p) const;
    void SetDir(engine::Vector2 handle, engine::Vector2 background);

    void OnPreOpen() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    static const engine::ComponentFields& Fields();

private:
    static bool OtherWindowsOpen();
    void Release();
    void UpdateKeyboard();
    engine::Vector2 BgPos() const;
    engine::Vector2 WindowSize() const;

    // Set from a press the joystick took to its release, so a drag that outlives a forced
    // release (a window opened meanwhile) cannot steer again without a fresh press.
    bool mPressed = false;
    // The movement published now comes from the keys.
    bool mKeyMoving = false;
};
