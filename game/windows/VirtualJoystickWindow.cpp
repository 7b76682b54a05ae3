/*
 * Turns pointer and keyboard input into one movement state and one event. Pointer positions are
 * first converted to window units, then limited to the ring, and SetDir derives direction and
 * speed from the knob's offset. Update runs the rest: it drops a drag when another window opens,
 * reads the keys while no press is held, and recentres the ring if that option is on. Every way of
 * stopping goes through Release, so fields and listeners end up in the same state.
 */
#include "game/windows/VirtualJoystickWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "game/world/PermanentWindows.h"

#include <algorithm>
#include <string>

namespace {

// Shorter offsets count as no direction, which keeps SetDir from dividing by a length of zero.
constexpr float kDirEpsilon = 0.00001f;

std::string VecText(engine::Vector2 v) {
    return "(" + engine::NumberFormat::Float(v.x) + ", " + engine::NumberFormat::Float(v.y) + ")";
}

void SetGroupAlpha(engine::RectTransform* rect, float alpha) {
    if (!rect) return;
    if (auto* group = rect->gameObject()->GetComponent<engine::CanvasGroup>())
        group->SetAlpha(alpha);
}

}  // namespace

bool VirtualJoystickWindow::OtherWindowsOpen() {
    // Any window besides the ones that stay open all game takes the pointer away.
    return OpenWindowsBesidesPermanent() > 0;
}

engine::Vector2 VirtualJoystickWindow::WindowSize() const {
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        engine::Rect r = rect->rect();
        return {r.width, r.height};
    }
    return {0, 0};
}

engine::Vector2 VirtualJoystickWindow::BgPos() const {
    return _bgRectTrans ? _bgRectTrans->anchoredPosition() : engine::Vector2{0, 0};
}

// Sizes are diameters, so a radius of 128 at scale 1 makes a ring 256 wide. The ring's centre then
// stays half a radius plus the offset from each edge: 64 with the defaults, or x from 64 to 1016
// in a window 1080 wide. The limits depend on the window's size, so call this again when that
// changes.
void VirtualJoystickWindow::SetJoyScale(float s) {
    _joyScale = s;
    if (_bgRectTrans) _bgRectTrans->SetSizeDelta(engine::Vector2(2 * _joyMoveRadius * s));
    if (_handleRectTrans) _handleRectTrans->SetSizeDelta(engine::Vector2(2 * _joystickRadius * s));
    int m = static_cast<int>(JoyMoveRadius()) / 2 + _limitRangeOffset;
    engine::Vector2 size = WindowSize();
    _minPos = {static_cast<float>(m), static_cast<float>(m)};
    _maxPos = {size.x - static_cast<float>(m), size.y - static_cast<float>(m)};
    engine::LogInfo("_minPos {0} _maxPos {1}", VecText(_minPos), VecText(_maxPos));
}

void VirtualJoystickWindow::SetJoyVisible(bool v) {
    float alpha = v ? _showAlpha : _hideAlpha;
    SetGroupAlpha(_bgRectTrans.Get(), alpha);
    SetGroupAlpha(_handleRectTrans.Get(), alpha);
}

engine::Vector2 VirtualJoystickWindow::Screen2UI(const engine::PointerEventData& e) const {
    engine::Vector2 size = WindowSize();
    // At least 1, so a screen without a size cannot cause a division by zero.
    float sw = static_cast<float>(std::max(engine::Screen::width(), 1));
    float sh = static_cast<float>(std::max(engine::Screen::height(), 1));
    // Screen rows grow downwards; the window's run upwards from its lower edge.
    return {e.position.x * size.x / sw, (sh - e.position.y) * size.y / sh};
}

engine::Vector2 VirtualJoystickWindow::LimitBgPos(engine::Vector2 p) const {
    return glm::clamp(p, _minPos, _maxPos);
}

// A point inside the ring is kept; one outside is pulled back to the rim along the same line. With
// a radius of 128, a point 256 to the right gives a knob 128 to the right.
engine::Vector2 VirtualJoystickWindow::LimitHandlePos(engine::Vector2 p) const {
    engine::Vector2 bg = BgPos();
    engine::Vector2 v = p - bg;
    if (glm::length(v) <= JoyMoveRadius()) return p;
    return bg + glm::normalize(v) * JoyMoveRadius();
}

void VirtualJoystickWindow::SetDir(engine::Vector2 handle, engine::Vector2 background) {
    engine::Vector2 v = handle - background;
    float d = glm::length(v);
    // In this mode the length of MoveDir is the tilt from 0 to 1: 64 units out of 128 gives 0.5.
    // Otherwise MoveDir is the raw offset in window units.
    if (_normalDis) {
        float radius = JoyMoveRadius();
        MoveDir = d <= kDirEpsilon || radius <= 0 ? engine::Vector2{0, 0}
                                                  : v / d * std::clamp(d / radius, -1.f, 1.f);
    } else {
        MoveDir = v;
    }
    // Inside the dead zone the speed is zero, but listeners still receive MoveDir along with a
    // false moving flag.
    mIsMove = d > _stopSetDirDistance;
    mMoveSpeed = mIsMove ? MoveDir : engine::Vector2{0, 0};
    OnMoving.Invoke(true, mIsMove, MoveDir);
}

void VirtualJoystickWindow::OnPreOpen() {
    // Recomputes the ring's limits from the window's current size before the first press can use
    // them.
    SetJoyScale(_joyScale);
    SetJoyVisible(false);
}

void VirtualJoystickWindow::Update() {
    mUsed = !OtherWindowsOpen();
    // A window that opens mid-drag ends the drag at once, so the avatar does not keep walking
    // behind it.
    if (!mUsed && mPressed) Release();
    // A held press has priority, so the keys are not read until it ends.
    if (!mPressed) UpdateKeyboard();
    // A negative delay turns this off. Otherwise, once no drag has come for that long, the ring
    // moves under the knob and the wait starts again.
    if (_isFollowHandle && _resetCenterAfterSecs >= 0 &&
        engine::Time::time() - _lastDagTime > _resetCenterAfterSecs) {
        if (_bgRectTrans && _handleRectTrans)
            _bgRectTrans->SetAnchoredPosition(_handleRectTrans->anchoredPosition());
        _lastDagTime = engine::Time::time();
    }
}

void VirtualJoystickWindow::UpdateKeyboard() {
    using engine::Input;
    using engine::KeyCode;
    auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b); };
    engine::Vector2 dir{0, 0};
    // While another window is open the direction stays zero, so keys still held down count as let
    // go.
    if (mUsed) {
        // Window units run upwards, so the up keys steer like a drag towards the top.
        if (held(KeyCode::D, KeyCode::RightArrow)) dir.x += 1;
        if (held(KeyCode::A, KeyCode::LeftArrow)) dir.x -= 1;
        if (held(KeyCode::W, KeyCode::UpArrow)) dir.y += 1;
        if (held(KeyCode::S, KeyCode::DownArrow)) dir.y -= 1;
    }
    if (dir != engine::Vector2{0, 0}) {
        // Keeps diagonals at full tilt and no more: (1, 1) becomes about (0.71, 0.71).
        dir = glm::normalize(dir);
        // An unchanged direction is not published again, so held keys raise one event rather than
        // one per frame.
        if (mKeyMoving && dir == MoveDir) return;
        mKeyMoving = true;
        MoveDir = dir;
        mIsMove = true;
        mMoveSpeed = dir;
        OnMoving.Invoke(true, true, dir);
    } else if (mKeyMoving) {
        // Cleared so that later frames without keys do not release again. Opposite keys cancel out
        // and also end up here.
        mKeyMoving = false;
        Release();
    }
}

void VirtualJoystickWindow::OnPointerDown(engine::PointerEventData& e) {
    // Asked afresh, since a window may have opened after the last Update.
    mUsed = !OtherWindowsOpen();
    if (!mUsed) return;
    mKeyMoving = false;
    engine::Vector2 p = Screen2UI(e);
    engine::LogInfo("OnPointerDown eventData {0} handlePos {1} ", VecText(e.position), VecText(p));
    mPressed = true;
    // The ring moves first, because the knob limit and the direction are both measured from it.
    // Near an edge it cannot centre on the finger: a press at x = 10 with a limit of 64 starts 54
    // units to the left, already past the default dead zone.
    if (_bgRectTrans) _bgRectTrans->SetAnchoredPosition(LimitBgPos(p));
    engine::Vector2 handle = LimitHandlePos(p);
    if (_handleRectTrans) _handleRectTrans->SetAnchoredPosition(handle);
    SetDir(handle, BgPos());
    SetJoyVisible(true);
}

void VirtualJoystickWindow::OnDrag(engine::PointerEventData& e) {
    if (!mUsed || !mPressed) return;
    _lastDagTime = engine::Time::time();
    engine::Vector2 p = Screen2UI(e);
    engine::Vector2 bg = BgPos();
    if (_isFollowHandle && glm::length(p - bg) > JoyMoveRadius() && _bgRectTrans) {
        // The ring trails one radius behind the finger: ring at 200, finger at 400 and radius 128
        // move it to 272, unless the window's limits stop it.
        bg = glm::clamp(p - glm::normalize(p - bg) * JoyMoveRadius(), _minPos, _maxPos);
        _bgRectTrans->SetAnchoredPosition(bg);
    }
    if (_handleRectTrans) _handleRectTrans->SetAnchoredPosition(LimitHandlePos(p));
    // Uses the finger's position, not the limited knob. In tilt mode the clamp still caps the
    // result at 1.
    SetDir(p, BgPos());
}

void VirtualJoystickWindow::OnPointerUp(engine::PointerEventData&) {
    // After a forced release the finger's own lift arrives here with nothing left to end.
    if (!mUsed || !mPressed) return;
    Release();
}

void VirtualJoystickWindow::Release() {
    mPressed = false;
    MoveDir = {0, 0};
    SetJoyVisible(false);
    mIsMove = false;
    mMoveSpeed = {0, 0};
    // Raised last, so listeners that read the fields already see the stopped state.
    OnMoving.Invoke(false, false, engine::Vector2{0, 0});
}

const engine::ComponentFields& VirtualJoystickWindow::Fields() {
    // Built on the first call and shared by all instances; it lists the settings and the two
    // control references, not the running state.
    static const engine::ComponentFields table{
        GS_FIELDS(VirtualJoystickWindow, _normalDis, _limitRangeOffset, _stopSetDirDistance,
                  _joyScale, _joyMoveRadius, _joystickRadius, _isFollowHandle,
                  _resetCenterAfterSecs, _hideAlpha, _showAlpha, _bgRectTrans, _handleRectTrans)};
    return table;
}
